#include "engine/anim/Skin.h"

namespace Ombrix::Engine {

void Skin::SetAttachment(int slotIndex, const std::string& attachmentName, AttachmentPtr attachment) {
    entries_[Key{slotIndex, attachmentName}] = std::move(attachment);
}

const SkeletonAttachment* Skin::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = entries_.find(Key{slotIndex, attachmentName});
    return it == entries_.end() ? nullptr : it->second.get();
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

}  // namespace Ombrix::Engine
