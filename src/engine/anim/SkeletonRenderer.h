#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDrawer.h"
#include "engine/render/Renderer2D.h"

namespace Ombrix::Engine {

// What SkeletonAnimation (world space) and SkeletonGraphic (UI) share: skeleton data by content path, one
// skeleton and one animation state, built when the component wakes (or on Initialize). The render system
// draws it like any renderer (sorting layer, order in layer, then hierarchy); the inherited `color` tints
// it on top of the skeleton's own colour. BuildDrawList gives the shapes in world space.
class SkeletonRenderer : public Renderer2D {
public:
    SkeletonRenderer() = default;
    explicit SkeletonRenderer(std::string contentPath, std::string skin = {});
    ~SkeletonRenderer() override;

    std::string dataPath;           // content path of the skeleton data
    std::string initialSkinName;    // worn when built; empty for the default skin only
    std::string startingAnimation;  // played on track 0 when built, if set
    bool startingLoop = true;
    // A field that sets how the clocks run: setting it brings a resting renderer's clocks up to date first,
    // as they ran until now.
    template <class T>
    class ClockSetting {
    public:
        ClockSetting(SkeletonRenderer* owner, T value) : owner_(owner), value_(value) {}
        ClockSetting(const ClockSetting&) = delete;
        ClockSetting& operator=(const ClockSetting&) = delete;
        ClockSetting& operator=(T value) {
            owner_->Wake();
            value_ = value;
            return *this;
        }
        operator T() const { return value_; }

    private:
        SkeletonRenderer* owner_;
        T value_;
    };
    // Speed of the whole renderer, on top of the state's and the entries'.
    ClockSetting<float> timeScale{this, 1.0f};
    SkeletonDrawMode drawMode = SkeletonDrawMode::Auto;

    // Builds the skeleton and state from `dataPath` (again when `overwrite`). False, with a log, when the
    // data cannot be loaded; the renderer then stays without a state. Runs on Awake, and on Start for a
    // path set after the component woke.
    bool Initialize(bool overwrite = false);
    // Skeleton and state exist.
    bool valid() const { return skeleton_ && state_; }
    // The skeleton, in the pose of the latest update.
    Skeleton* skeleton() const {
        Wake();
        ShowPose();
        return skeleton_.get();
    }
    // The state, its clocks up to date.
    AnimationState* state() const {
        Wake();
        return state_.get();
    }
    std::shared_ptr<const SkeletonData> skeletonData() const;

    // Composite skin of the names (Skeleton::SetSkins), then a zero-time update so it shows at once.
    bool SetSkins(const std::vector<std::string>& names);
    // Swaps the data: clears the tracks, wears the composite of `skins` (the first is the initial skin).
    bool SetSkeletonData(const std::string& contentPath, const std::vector<std::string>& skins);
    bool SetSkeletonData(std::shared_ptr<const SkeletonData> data, const std::vector<std::string>& skins);
    bool IsSameSkeletonData(const std::string& contentPath) const;

    bool HasAnimation(const std::string& name) const;
    // Track 0 plays that animation.
    bool IsCurrentAnimation(const std::string& name) const;
    // Seconds, or 0 when the data lacks it.
    float AnimationDuration(const std::string& name) const;

    // The skeleton's colour (the renderer's inherited `color` field is a further tint).
    Color color() const;
    void SetColor(Color value);
    float opacity() const { return color().a; }
    void SetOpacity(float alpha);

    // Advances the state by `deltaSeconds` (times `timeScale`). The skeleton's bones and slots are posed
    // when they are next read (through skeleton(), drawing or placing), so a skeleton nobody looks at
    // (headless) is never posed. The bones' world transforms are left to whoever reads them: drawing places
    // them itself.
    void UpdateSkeleton(float deltaSeconds);
    // The bones' world transforms at the object's current placement.
    void PlaceSkeleton();
    // Appends this renderer's shapes, placed by the object's current world transform.
    void BuildDrawList(SkeletonDrawList& list) const;
    // World placement of skeleton units.
    virtual Affine2D RootTransform() const;
    // Draws the posed skeleton in the context's local coordinates (the model is the object's transform when
    // the render system draws it).
    void Draw(DrawContext& context) override;
    // The same with every colour multiplied by `tint` (a UI element's colour and its groups' fading).
    void DrawTinted(DrawContext& context, Color tint);

    // Texels of the finished pictures this renderer keeps (software drawing); none while disabled.
    int64_t pictureTexels() const { return pictures_.texels(); }

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<SkeletonRenderer*>& ActiveRenderers();

    // Left out of the frame's updates while its pose holds (HeldSkeletons); anything that reads or changes
    // its state, skeleton or speed wakes it first.
    bool resting() const { return restIndex_ != kAwake; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual const char* TypeName() const { return "SkeletonRenderer"; }
    // Skeleton units to the local coordinates Draw receives.
    virtual Affine2D DrawRoot() const { return Affine2D::Identity(); }
    // The frame's update: UpdateSkeleton, after which a pose that holds rests until it is woken.
    void UpdateOnFrame(float deltaSeconds);
    // Advances on unscaled time (the frame's delta a resting renderer catches up with).
    virtual bool OnUnscaledTime() const { return false; }

private:
    friend class HeldSkeletons;
    static constexpr size_t kAwake = size_t(-1);

    // Poses the skeleton from the state when an update since the last pose left it to do.
    void ShowPose() const;
    // UpdateSkeleton for an awake renderer; true when the pose held and only the clocks moved.
    bool Advance(float deltaSeconds);
    // A resting renderer's clocks brought up to date and back in the frame's updates.
    void Wake() const {
        if (restIndex_ != kAwake) WakeFromRest();
    }
    void WakeFromRest() const;
    // The clocks moved by every Update walk after the one they stand at, up to `walk`.
    void CatchUp(uint64_t walk) const;

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    mutable bool posePending_ = false;
    mutable size_t restIndex_ = kAwake;  // place among HeldSkeletons' resting renderers
    mutable uint64_t clocksAt_ = 0;      // the Update walk a resting renderer's clocks stand at
    SkeletonPictures pictures_;
};

}  // namespace Ombrix::Engine
