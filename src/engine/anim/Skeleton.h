#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonDrawList.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/Slot.h"

namespace Ombrix::Engine {

// One posed instance of skeleton data: bones, slots, the worn skin and a tint.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // Replaces the data (bones, slots, skin) in place; placement and tint stay. The skin goes back to
    // none (the default skin only). Null data is ignored.
    void SetData(std::shared_ptr<const SkeletonData> data);

    std::vector<Bone>& bones() {
        ++bonesWritten_;
        return bones_;
    }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    int FindSlotIndex(const std::string& name) const { return data_->FindSlotIndex(name); }

    // The worn skin; null wears only the data's default skin.
    const Skin* skin() const { return skin_.get(); }
    const std::shared_ptr<const Skin>& sharedSkin() const { return skin_; }
    const std::string& skinName() const;
    // Wears the data's skin of that name; logs "Name skin {0} is null" and changes nothing when it is
    // missing.
    bool SetSkin(const std::string& name);
    void SetSkin(std::shared_ptr<const Skin> skin);
    // Wears a new skin named after the first name, made of the named skins in order (later ones win); a
    // missing name logs "Name skin {0} is null" and is skipped. The slots return to their setup pose.
    // False when no name was found (the skin is then unchanged).
    bool SetSkins(const std::vector<std::string>& names);
    // The attachment of that name for a slot: from the worn skin, else from the default skin.
    const SkeletonAttachment* GetAttachment(int slotIndex, const std::string& name) const;

    // Sets what a slot shows when no animation keys it. Log "Slot {0} was not found" when it is missing.
    bool SetSlotColor(const std::string& slotName, Color color);
    bool SetSlotAttachment(const std::string& slotName, const std::string& attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // The pose shown with no animation: setup bones, slots at their base values.
    void GetBasePose(SkeletonPose& out) const;
    void ApplyPose(const SkeletonPose& pose);

    // Computes bone world transforms; `parent` places the skeleton in the world.
    void UpdateWorldTransform(const Affine2D& parent = Affine2D::Identity());
    // The same transforms into `out` (one per bone), leaving the bones untouched: drawing in other units.
    void ComputeWorldTransforms(const Affine2D& parent, std::vector<Affine2D>& out) const;
    // Appends the visible attachments, in draw order, using the last world transforms.
    void BuildDrawList(SkeletonDrawList& list) const;

    Color color = Color::White();  // tint of the whole skeleton; alpha is its opacity
    Vector2 position{};            // the skeleton's own offset and scale under the parent transform
    Vector2 scale{1.0f, 1.0f};

private:
    friend class AnimationState;

    void Build();
    void Resolve(Slot& slot, int index);
    void ResolveAll();
    void KeepBase(size_t slotIndex);
    void ApplyBones(const SkeletonPose& pose);
    // A new stamp whenever what the slots show may have changed other than through posing their bones:
    // a state that finds its own stamp and the same pose to apply needs to set the bones only.
    uint64_t poseStamp_ = 0;
    static uint64_t NextPoseStamp();
    // Counts the times the bones may have been set other than by posing (setup pose, outside access).
    uint64_t bonesWritten_ = 0;
    // The root of the last world transforms.
    Affine2D worldRoot_{};
    bool worldKnown_ = false;

    // Posing reads and writes every slot every frame; these small copies spare it the slots themselves.
    // The base pose, kept as the base values change:
    struct BaseSlot {
        Color color;
        bool shows = false;  // the slot has a base attachment
    };
    std::vector<BonePose> baseBones_;
    std::vector<BaseSlot> baseSlots_;
    // What each slot shows: its colour, and whether its attachment name is the base one or none.
    enum class Shown : uint8_t { Other, Base, None };
    struct ShownSlot {
        Color color;
        Shown attachment = Shown::Other;
    };
    std::vector<ShownSlot> shown_;

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    // The data's "default" skin, where a name missing from skin_ is looked up (null when it has none).
    const Skin* defaultSkin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace Ombrix::Engine
