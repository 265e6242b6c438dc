#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonAttachment.h"

namespace Ombrix::Engine {

// Attachments by slot index and attachment name. A skeleton looks a name up in its skin first, then in the
// data's "default" skin. Composite skins are made by adding several skins to one; later ones win.
class Skin {
public:
    using AttachmentPtr = std::shared_ptr<const SkeletonAttachment>;

    explicit Skin(std::string skinName) : name_(std::move(skinName)) {}

    const std::string& name() const { return name_; }

    void SetAttachment(int slotIndex, const std::string& attachmentName, AttachmentPtr attachment);
    // Null when this skin has no such attachment.
    const SkeletonAttachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    // Copies every entry of `other`, replacing entries with the same slot and name.
    void AddSkin(const Skin& other);

    size_t size() const { return size_; }

private:
    struct Entry {
        std::string name;
        AttachmentPtr attachment;
    };
    std::string name_;
    // By slot index: a slot has a few attachments, so a short list is searched faster than a tree of
    // (slot, name) keys, and every skeleton looks up each of its slots whenever a skin is put on.
    std::vector<std::vector<Entry>> slots_;
    size_t size_ = 0;
};

}  // namespace Ombrix::Engine
