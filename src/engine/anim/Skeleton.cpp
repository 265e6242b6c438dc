/*
 * Holds a skeleton's live pose and turns it into world transforms and drawable shapes. Build sizes
 * the bones, the slots and their compact copies from the shared data; setup, base and animated
 * values are then written into them. A slot keeps an attachment name beside a raw pointer into a
 * skin, so a change of name or skin has to be followed by a resolve. A frame goes through
 * ApplyPose, UpdateWorldTransform and BuildDrawList in that order, as the last one reads the world
 * transforms stored in the bones.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ombrix::Engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Empty data stands in for null, so the other methods can dereference data_ without a check.
    if (!data_) data_ = std::make_shared<SkeletonData>();
    Build();
}

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    if (!data) return;
    data_ = std::move(data);
    // Dropped before Build, which resolves attachments through skin_ and would otherwise find
    // shapes of the previous data's skin.
    skin_.reset();
    Build();
}

void Skeleton::Build() {
    ++bonesWritten_;
    defaultSkin_ = data_->DefaultSkin();
    bones_.assign(data_->bones.size(), Bone{});
    worldKnown_ = false;
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
        bones_[i].SetToSetupPose();
    }
    baseBones_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data_->bones[i];
        baseBones_[i] = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
    }
    slots_.assign(data_->slots.size(), Slot{});
    baseSlots_.assign(slots_.size(), BaseSlot{});
    shown_.assign(slots_.size(), ShownSlot{});
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    // Has to come after defaultSkin_, the slot data pointers and the sizing of baseSlots_ and
    // shown_, because it resolves attachments and writes both copies by index.
    SetSlotsToSetupPose();
    poseStamp_ = NextPoseStamp();
    UpdateWorldTransform();
}

uint64_t Skeleton::NextPoseStamp() {
    // One counter serves all skeletons, so two of them do not share an issued stamp. The first one
    // issued is 1, which keeps 0 for a skeleton not stamped yet.
    static uint64_t last = 0;
    return ++last;
}

Bone* Skeleton::FindBone(const std::string& name) {
    int index = data_->FindBoneIndex(name);
    // The caller can change the bone through the returned pointer, so handing it out already
    // counts as a write.
    ++bonesWritten_;
    return index < 0 ? nullptr : &bones_[size_t(index)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int index = data_->FindSlotIndex(name);
    return index < 0 ? nullptr : &slots_[size_t(index)];
}

const std::string& Skeleton::skinName() const {
    static const std::string none;
    return skin_ ? skin_->name() : none;
}

bool Skeleton::SetSkin(const std::string& name) {
    auto skin = data_->FindSkinShared(name);
    if (!skin) {
        Log::Warning(FormatText("Name skin {0} is null", name));
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    skin_ = std::move(skin);
    // The slots still point into the previous skin, which may just have been freed, so they are
    // looked up again at once. Their attachment names stay as they were.
    ResolveAll();
}

bool Skeleton::SetSkins(const std::vector<std::string>& names) {
    if (names.empty()) return false;
    // One skin is worn as it is: a composite of it alone would be a copy.
    if (names.size() == 1) {
        auto skin = data_->FindSkinShared(names.front());
        if (!skin) {
            Log::Warning(FormatText("Name skin {0} is null", names.front()));
            return false;
        }
        skin_ = std::move(skin);
        // Has to follow the change of skin_: the reset also resolves each slot, which replaces the
        // pointers into the old skin.
        SetSlotsToSetupPose();
        return true;
    }
    auto composite = std::make_shared<Skin>(names.front());
    bool any = false;
    for (const std::string& name : names) {
        if (const Skin* part = data_->FindSkin(name)) {
            composite->AddSkin(*part);
            any = true;
        } else {
            Log::Warning(FormatText("Name skin {0} is null", name));
        }
    }
    if (!any) return false;
    skin_ = std::move(composite);
    SetSlotsToSetupPose();
    return true;
}

const SkeletonAttachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const SkeletonAttachment* a = skin_->GetAttachment(slotIndex, name)) return a;
    if (defaultSkin_) return defaultSkin_->GetAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetSlotColor(const std::string& slotName, Color c) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Warning(FormatText("Slot {0} was not found", slotName));
        return false;
    }
    slot->baseColor = slot->color = c;
    KeepBase(size_t(slot - slots_.data()));
    return true;
}

bool Skeleton::SetSlotAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = data_->FindSlotIndex(slotName);
    if (index < 0) {
        Log::Warning(FormatText("Slot {0} was not found", slotName));
        return false;
    }
    Slot& slot = slots_[size_t(index)];
    slot.baseAttachment = slot.attachmentName = attachmentName;
    KeepBase(size_t(index));
    Resolve(slot, index);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    ++bonesWritten_;
    for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.baseColor = slot.color = slot.data->color;
        slot.baseAttachment = slot.attachmentName = slot.data->attachment;
        KeepBase(i);
        Resolve(slot, int(i));
    }
}

// After a slot's base values changed.
void Skeleton::KeepBase(size_t i) {
    const Slot& slot = slots_[i];
    bool attachment = !slot.baseAttachment.empty();
    baseSlots_[i] = {slot.baseColor, attachment};
    // Other means the shown name differs from the base one, even when it is empty: a slot with
    // base "sword" and nothing shown is Other, not None. That costs one text comparison in the
    // next ApplyPose, which then records the exact state.
    Shown shows = slot.attachmentName != slot.baseAttachment ? Shown::Other
                  : attachment                               ? Shown::Base
                                                             : Shown::None;
    shown_[i] = {slot.color, shows};
    poseStamp_ = NextPoseStamp();
}

void Skeleton::GetBasePose(SkeletonPose& out) const {
    out.bones = baseBones_;
    out.slots.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        out.slots[i].color = baseSlots_[i].color;
        // Points at the slot's own string rather than a copy, since ApplyPose recognises the base
        // attachment by this address. The pointer holds until Build replaces the slots.
        out.slots[i].attachment = baseSlots_[i].shows ? &slots_[i].baseAttachment : nullptr;
    }
}

void Skeleton::ApplyBones(const SkeletonPose& pose) {
    // A pose with fewer bones leaves the remaining ones as they are. bonesWritten_ is not raised,
    // because it counts changes made other than by posing.
    for (size_t i = 0; i < bones_.size() && i < pose.bones.size(); ++i) {
        const BonePose& p = pose.bones[i];
        Bone& bone = bones_[i];
        bone.x = p.x;
        bone.y = p.y;
        bone.rotation = p.rotation;
        bone.scaleX = p.scaleX;
        bone.scaleY = p.scaleY;
    }
}

void Skeleton::ApplyPose(const SkeletonPose& pose) {
    ApplyBones(pose);
    poseStamp_ = NextPoseStamp();
    size_t count = std::min(slots_.size(), pose.slots.size());
    for (size_t i = 0; i < count; ++i) {
        // A slot whose colour and attachment stay as they are is left untouched.
        const SlotPose& p = pose.slots[i];
        ShownSlot& shown = shown_[i];
        // Compares bits, not values: 0.0 and -0.0 count as different, which only costs a needless
        // write.
        if (std::memcmp(&p.color, &shown.color, sizeof(Color)) != 0) {
            slots_[i].color = p.color;
            shown.color = p.color;
        }
        const std::string* name = p.attachment;
        Shown now = !name ? Shown::None : name == &slots_[i].baseAttachment ? Shown::Base : Shown::Other;
        // Base and None each stand for one known name, so an unchanged state needs no text
        // comparison. Two poses can both be Other with different names, so that case goes on to
        // compare the text.
        if (now != Shown::Other && now == shown.attachment) continue;
        Slot& slot = slots_[i];
        if (name ? slot.attachmentName != *name : !slot.attachmentName.empty()) {
            if (name)
                slot.attachmentName = *name;
            else
                slot.attachmentName.clear();
            Resolve(slot, int(i));
        }
        shown.attachment = now;
    }
}

void Skeleton::Resolve(Slot& slot, int index) {
    slot.attachment = GetAttachment(index, slot.attachmentName);
}

void Skeleton::ResolveAll() {
    for (size_t i = 0; i < slots_.size(); ++i) Resolve(slots_[i], int(i));
}

void Skeleton::UpdateWorldTransform(const Affine2D& parent) {
    Affine2D root = parent * Affine2D::FromTRS(position, 0.0f, scale);
    bool moved = !worldKnown_ || std::memcmp(&root, &worldRoot_, sizeof root) != 0;
    // The |= is needed here: a short-circuiting || would stop refreshing after the first moved
    // bone and leave later local matrices stale.
    for (Bone& bone : bones_) moved |= bone.RefreshLocalMatrix();
    if (!moved) return;  // the world transforms are what they were
    // One pass is enough because a parent has a lower index than its children, so its world
    // transform is already new when they read it.
    for (Bone& bone : bones_)
        bone.world = (bone.parent < 0 ? root : bones_[size_t(bone.parent)].world) * bone.localMatrix();
    worldRoot_ = root;
    worldKnown_ = true;
}

void Skeleton::ComputeWorldTransforms(const Affine2D& parent, std::vector<Affine2D>& out) const {
    Affine2D root = parent * Affine2D::TRS(position, 0.0f, scale);
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& bone = bones_[i];
        // Built from the bone's current values rather than its stored local matrix, so the result
        // does not depend on an earlier UpdateWorldTransform.
        Affine2D local = Affine2D::TRS({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
        out[i] = (bone.parent < 0 ? root : out[size_t(bone.parent)]) * local;
    }
}

void Skeleton::BuildDrawList(SkeletonDrawList& list) const {
    if (color.a <= 0.0f) return;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (!slot.attachment) continue;
        // Tints multiply per channel: a skeleton at alpha 0.5 with a slot at 0.5 draws at 0.25. If
        // either alpha is 0 the slot adds nothing to the list.
        Color tint{color.r * slot.color.r, color.g * slot.color.g, color.b * slot.color.b,
                   color.a * slot.color.a};
        if (tint.a <= 0.0f) continue;
        list.Append(*slot.attachment, bones_[size_t(slot.bone)].world, tint, int(i));
    }
}

}  // namespace Ombrix::Engine
