/*
 * Stores attachments in one list per slot index, searched by name; AddSkin feeds another skin's
 * entries through SetAttachment, which shares the attachment objects rather than copying them.
 */
#include "engine/anim/Skin.h"

namespace Ombrix::Engine {

void Skin::SetAttachment(int slotIndex, const std::string& attachmentName, AttachmentPtr attachment) {
    if (slotIndex < 0) return;
    // Slot 5 on an empty skin makes six lists, the first five empty.
    if (size_t(slotIndex) >= slots_.size()) slots_.resize(size_t(slotIndex) + 1);
    std::vector<Entry>& entries = slots_[size_t(slotIndex)];
    for (Entry& entry : entries)
        if (entry.name == attachmentName) {
            entry.attachment = std::move(attachment);
            // Returns before size_ grows, as a replacement adds no entry.
            return;
        }
    entries.push_back({attachmentName, std::move(attachment)});
    ++size_;
}

const SkeletonAttachment* Skin::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    if (slotIndex < 0 || size_t(slotIndex) >= slots_.size()) return nullptr;
    for (const Entry& entry : slots_[size_t(slotIndex)])
        if (entry.name == attachmentName) return entry.attachment.get();
    return nullptr;
}

void Skin::AddSkin(const Skin& other) {
    for (size_t slot = 0; slot < other.slots_.size(); ++slot)
        for (const Entry& entry : other.slots_[slot]) SetAttachment(int(slot), entry.name, entry.attachment);
}

}  // namespace Ombrix::Engine
