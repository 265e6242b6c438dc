/*
 * Builds a skeleton and its animation state from loaded data, moves the state's clocks on update
 * and poses the skeleton late, when something reads or draws it. Advance sets a pending flag for a
 * moving pose, and ShowPose applies the state once and clears the flag. A renderer whose pose
 * holds leaves the frame's updates and is listed in HeldSkeletons; Wake then replays the frame
 * times it slept through. Code that changes the state or swaps the data therefore calls Wake
 * first, then ShowPose where the old pose still matters.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <algorithm>

#include "engine/anim/HeldSkeletons.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Ombrix::Engine {

namespace {
std::vector<SkeletonRenderer*>& Active() {
    static std::vector<SkeletonRenderer*> active;
    return active;
}
}  // namespace

SkeletonRenderer::SkeletonRenderer(std::string contentPath, std::string skin)
    : dataPath(std::move(contentPath)), initialSkinName(std::move(skin)) {}

SkeletonRenderer::~SkeletonRenderer() {
    if (resting()) HeldSkeletons::Get().Remove(this);
    std::erase(Active(), this);
}

const std::vector<SkeletonRenderer*>& SkeletonRenderer::ActiveRenderers() {
    return Active();
}

void SkeletonRenderer::Awake() {
    if (!dataPath.empty()) Initialize();
}

void SkeletonRenderer::Start() {
    if (!valid() && !dataPath.empty()) Initialize();
}

void SkeletonRenderer::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end()) Active().push_back(this);
}

void SkeletonRenderer::OnDisable() {
    Wake();
    std::erase(Active(), this);
    // Pooled and hidden skeletons keep no textures: the pictures are made again when it is next drawn.
    pictures_.Clear();
}

bool SkeletonRenderer::Initialize(bool overwrite) {
    if (valid() && !overwrite) return true;
    // Must come before the state is replaced: waking adds the owed time to the state the renderer
    // rested with.
    Wake();
    auto data = SkeletonData::Load(dataPath);
    if (!data) {
        Log::Error(
            FormatText("{0}: skeleton data {1} could not be loaded on {2}", TypeName(), dataPath, name()));
        // Both are dropped, even a working pair that was to be overwritten, so valid() is false
        // afterwards.
        skeleton_.reset();
        state_.reset();
        return false;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    UpdateSkeleton(0.0f);
    return true;
}

std::shared_ptr<const SkeletonData> SkeletonRenderer::skeletonData() const {
    return skeleton_ ? skeleton_->data() : nullptr;
}

bool SkeletonRenderer::SetSkins(const std::vector<std::string>& names) {
    if (!valid()) return false;
    Wake();
    ShowPose();
    bool changed = skeleton_->SetSkins(names);
    UpdateSkeleton(0.0f);
    return changed;
}

bool SkeletonRenderer::SetSkeletonData(const std::string& contentPath,
                                       const std::vector<std::string>& skins) {
    auto data = SkeletonData::Load(contentPath);
    if (!data) {
        Log::Error(
            FormatText("{0}: skeleton data {1} could not be loaded on {2}", TypeName(), contentPath, name()));
        // Unlike a failed Initialize, this leaves the current skeleton and state in place.
        return false;
    }
    return SetSkeletonData(std::move(data), skins);
}

bool SkeletonRenderer::SetSkeletonData(std::shared_ptr<const SkeletonData> data,
                                       const std::vector<std::string>& skins) {
    if (!data) return false;
    dataPath = data->name;
    initialSkinName = skins.empty() ? std::string() : skins.front();
    // Existing objects are kept and given the new data, so pointers handed out by skeleton() and
    // state() stay valid. The starting animation is not played here, only by Initialize.
    if (valid()) {
        Wake();
        ShowPose();
        state_->SetData(data);
        skeleton_->SetData(data);
    } else {
        skeleton_ = std::make_unique<Skeleton>(data);
        state_ = std::make_unique<AnimationState>(data);
    }
    if (!skins.empty()) skeleton_->SetSkins(skins);
    UpdateSkeleton(0.0f);
    return true;
}

bool SkeletonRenderer::IsSameSkeletonData(const std::string& contentPath) const {
    return skeleton_ && skeleton_->data()->name == contentPath;
}

bool SkeletonRenderer::HasAnimation(const std::string& animationName) const {
    return skeleton_ && skeleton_->data()->FindAnimation(animationName);
}

bool SkeletonRenderer::IsCurrentAnimation(const std::string& animationName) const {
    return state_ && state_->IsPlaying(0, animationName);
}

float SkeletonRenderer::AnimationDuration(const std::string& animationName) const {
    const Animation* a = skeleton_ ? skeleton_->data()->FindAnimation(animationName) : nullptr;
    return a ? a->duration : 0.0f;
}

Color SkeletonRenderer::color() const {
    return skeleton_ ? skeleton_->color : Color::White();
}

void SkeletonRenderer::SetColor(Color value) {
    if (skeleton_) skeleton_->color = value;
}

void SkeletonRenderer::SetOpacity(float alpha) {
    if (skeleton_) skeleton_->color.a = alpha;
}

void SkeletonRenderer::UpdateSkeleton(float deltaSeconds) {
    Wake();
    Advance(deltaSeconds);
}

bool SkeletonRenderer::Advance(float deltaSeconds) {
    if (!valid()) return false;
    // A held pose still shown (a fruit at rest): only the clocks move.
    if (state_->AdvanceHeld(deltaSeconds * timeScale, *skeleton_)) return true;
    state_->Update(deltaSeconds * timeScale);
    if (!valid()) return false;  // a callback may have swapped or dropped the data
    // A pose that holds is made now, once, for the updates after to skip; a moving one waits for a reader.
    posePending_ = !state_->Holds();
    if (!posePending_) state_->Apply(*skeleton_);
    // False even when the pose now holds, so a renderer rests no sooner than the update after its
    // held pose was applied.
    return false;
}

void SkeletonRenderer::UpdateOnFrame(float deltaSeconds) {
    Wake();
    // A held pose still shown, whose clocks can only go forward: it rests until something wakes it.
    if (Advance(deltaSeconds) && timeScale >= 0.0f && state_->RunsForward() &&
        ComponentRegistry::InUpdateOf(this)) {
        // This walk's time is already in the clocks, so catching up starts with the next one.
        clocksAt_ = ComponentRegistry::UpdateWalks();
        HeldSkeletons::Get().Add(this);
        ComponentRegistry::SetResting(this, true);
    }
}

void SkeletonRenderer::WakeFromRest() const {
    // Const readers such as skeleton() and state() wake the renderer, while the registries are
    // given a non-const pointer.
    auto* self = const_cast<SkeletonRenderer*>(this);
    uint64_t walk = ComponentRegistry::UpdateWalks();
    // If this walk has not reached the renderer yet, its own update will add the walk's time, so
    // that time is left out here. Rested in walk 10 and woken in walk 14, the clocks take walks 11
    // to 13 before its turn, and 11 to 14 after it.
    CatchUp(ComponentRegistry::WalkedPast(this) ? walk : walk - 1);
    HeldSkeletons::Get().Remove(self);
    ComponentRegistry::SetResting(self, false);
}

// One timeScale serves the whole rest, because setting it wakes the renderer first.
void SkeletonRenderer::CatchUp(uint64_t walk) const {
    const HeldSkeletons& held = HeldSkeletons::Get();
    bool unscaled = OnUnscaledTime();
    // When a renderer is woken in the walk it went to rest in, before that walk has passed it,
    // walk - 1 lies below clocksAt_, and the unsigned difference further down would wrap to a huge
    // count.
    if (walk <= clocksAt_) return;
    // The very products and sums of frame by frame updates, in the same order.
    state_->AdvanceHeldClocksBy(held.Deltas(clocksAt_ + 1, unscaled), size_t(walk - clocksAt_), timeScale);
    clocksAt_ = walk;
}

void SkeletonRenderer::ShowPose() const {
    if (!posePending_) return;
    posePending_ = false;
    if (valid()) state_->Apply(*skeleton_);
}

void SkeletonRenderer::PlaceSkeleton() {
    ShowPose();
    if (valid()) skeleton_->UpdateWorldTransform(RootTransform());
}

Affine2D SkeletonRenderer::RootTransform() const {
    Transform* t = transform();
    return t ? t->LocalToWorld2D() : Affine2D::Identity();
}

void SkeletonRenderer::Draw(DrawContext& context) {
    DrawTinted(context, Color::White());
}

void SkeletonRenderer::DrawTinted(DrawContext& context, Color tint) {
    if (!valid() || !visible) return;
    // Drawing does not wake a resting renderer: its pose was applied before it could rest, so
    // nothing is pending.
    ShowPose();
    // The qualifier reaches the inherited field, which this class's color() method hides.
    Color c = Renderer2D::color;
    SkeletonDrawer::Get().Draw(context, *skeleton_, DrawRoot(),
                               {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, drawMode,
                               &pictures_);
}

void SkeletonRenderer::BuildDrawList(SkeletonDrawList& list) const {
    if (!valid() || !visible) return;
    ShowPose();
    // World placement comes from RootTransform here, where DrawTinted hands DrawRoot to the
    // drawer.
    skeleton_->UpdateWorldTransform(RootTransform());
    skeleton_->BuildDrawList(list);
}

}  // namespace Ombrix::Engine
