#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/SkeletonAttachment.h"

namespace Ombrix::Engine {

// Attachments by slot index and attachment name. A skeleton looks a name up in its skin first, then in the
// data's "default" skin. Composite skins are made by adding several skins to one; later ones win.
class Skin {
public:
    using Key = std::pair<int, std::string>;
    using AttachmentPtr = std::shared_ptr<const SkeletonAttachment>;

    explicit Skin(std::string skinName) : name_(std::move(skinName)) {}

    const std::string& name() const { return name_; }

    void SetAttachment(int slotIndex, const std::string& attachmentName, AttachmentPtr attachment);
    // Null when this skin has no such attachment.
    const SkeletonAttachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    // Copies every entry of `other`, replacing entries with the same slot and name.
    void AddSkin(const Skin& other);

    const std::map<Key, AttachmentPtr>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::string name_;
    std::map<Key, AttachmentPtr> entries_;
};

}  // namespace Ombrix::Engine
