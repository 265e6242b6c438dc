/*
 * Turns a posed skeleton into drawing calls along one of three paths: a single mesh, separate
 * shapes, or cached pictures. Draw first places the bones in target units in bones_, then walks
 * the slots from back to front. A run of slots without a usable picture goes to DrawAttachment,
 * which picks between DrawRound, a cached sprite and DrawMeshed. The scratch members (bones_,
 * key_, list_, mesher_ and the rest) are refilled by each use and belong to the one shared drawer,
 * so one Draw must finish before another starts.
 */
#include "engine/anim/SkeletonDrawer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonSpriteCache.h"
#include "engine/render/backend/RenderDevice.h"

namespace Ombrix::Engine {

namespace {
// Channel by channel, alpha included: two half-transparent colours give an alpha of 0.5 * 0.5 =
// 0.25.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

SkeletonDrawer& SkeletonDrawer::Get() {
    static SkeletonDrawer drawer;
    return drawer;
}

void SkeletonDrawer::Draw(DrawContext& dc, const Skeleton& skeleton, const Affine2D& root, Color tint,
                          SkeletonDrawMode mode, SkeletonPictures* pictures) {
    Color base = Multiply(skeleton.color, tint);
    // Leaves before the context's model is touched, so there is nothing to restore here.
    if (base.a <= 0.0f) return;
    auto& device = RenderDevice::Get();
    // Density turns target units into pixels. It is divided by below, so a device that is not
    // ready counts as 1.
    float density = device.ready() ? device.density() : 1.0f;
    int64_t frame = device.frame();
    // Several skeletons may be drawn in one frame; remembering the frame number keeps the trim to
    // the first visible one.
    if (frame != trimmedFrame_) {
        trimmedFrame_ = frame;
        SkeletonSpriteCache::Get().Trim(frame - 1);
    }
    if (mode == SkeletonDrawMode::Auto)
        mode = device.software() ? SkeletonDrawMode::Pictures : SkeletonDrawMode::Shapes;
    // Picture mode needs the caller's cache. Past this line `pictures` can be used without a null
    // test in the picture branch.
    if (mode == SkeletonDrawMode::Pictures && !pictures) mode = SkeletonDrawMode::Shapes;

    // Bones straight into target units: the context's matrix is then the identity and every shape is
    // placed exactly, however the bones are scaled.
    const Affine2D keep = dc.model();
    skeleton.ComputeWorldTransforms(dc.matrix() * root, bones_);
    const Affine2D targetModel = dc.view().Inverse();
    dc.SetModel(targetModel);
    const auto& slots = skeleton.slots();

    if (mode == SkeletonDrawMode::Mesh) {
        list_.Clear();
        for (size_t i = 0; i < slots.size(); ++i) {
            const Slot& slot = slots[i];
            Color color = Multiply(base, slot.color);
            // Slots without an attachment or with no opacity are left out, but the index passed on
            // is still the slot's own.
            if (slot.attachment && color.a > 0.0f)
                list_.Append(*slot.attachment, bones_[size_t(slot.bone)], color, int(i));
        }
        mesher_.Clear();
        // The soft edge is one pixel wide and the curve tolerance a quarter pixel, both in target
        // units: at density 2 that is 0.5 and 0.125.
        mesher_.feather = 1.0f / density;
        mesher_.tolerance = 0.25f / density;
        mesher_.Add(list_);
        DrawMeshed(dc);
    } else if (mode == SkeletonDrawMode::Shapes) {
        for (size_t i = 0; i < slots.size(); ++i) {
            const Slot& slot = slots[i];
            Color color = Multiply(base, slot.color);
            if (slot.attachment && color.a > 0.0f)
                DrawAttachment(dc, *slot.attachment, bones_[size_t(slot.bone)], color, int(i), density,
                               frame);
        }
    } else {
        Vector2 target{float(device.targetWidth()) * density, float(device.targetHeight()) * density};
        // A skeleton that looks as it did the frame before, and is not faded (its parts would show through
        // each other), is drawn from one picture of the whole.
        const bool whole = base.a >= 1.0f;
        if (whole) {
            // The key stays in key_ after a failed lookup, because Drew needs the same key at the
            // end of the frame's runs.
            WholeKey(skeleton, density, target, dc.yUp());
            if (const SkeletonPictures::Picture* picture = pictures->Whole(key_)) {
                Vector2 size{float(picture->width), float(picture->height)};
                // Picture positions are in pixels, DrawImage takes target units. With x = 10,
                // width = 20 and density 2 the centre is (10 + 10) / 2 = 10 and the drawn width
                // 10.
                Vector2 centre = (Vector2{float(picture->x), float(picture->y)} + size * 0.5f) / density;
                ImageStyle style;
                style.tint = base;
                style.flipY = dc.yUp();
                style.source = {0, 0, picture->width, picture->height};
                dc.DrawImage(picture->texture, centre, size / density, style);
                ++stats_.wholes;
                // This early exit has to put the model back itself.
                dc.SetModel(keep);
                return;
            }
        }
        // Stays true while each run that is not culled came back Ready and exact. One that did not
        // means this frame's pieces cannot stand for the whole.
        bool exactAll = whole;
        placed_.clear();
        size_t runIndex = 0;
        // The inner loop moves i; runIndex goes up even for runs with nothing visible. Slots on
        // bones 0, 0, 1, 0 are runs 0, 1 and 2, and hiding an attachment does not renumber the
        // later ones.
        for (size_t i = 0; i < slots.size(); ++runIndex) {
            // A run: the next slots on the same bone, drawn as one picture.
            int bone = slots[i].bone;
            run_.clear();
            runSlots_.clear();
            size_t end = i;
            for (; end < slots.size() && slots[end].bone == bone; ++end) {
                const Slot& slot = slots[end];
                // A hidden slot is skipped without ending the run.
                if (!slot.attachment || slot.color.a <= 0.0f) continue;
                // Only the slot's own colour goes into the picture. The skeleton's colour and the
                // tint are applied when it is drawn, so fading does not alter the parts asked for.
                run_.push_back({slot.attachment, Color32::From(slot.color)});
                runSlots_.push_back(int(end));
            }
            i = end;
            if (run_.empty()) continue;
            const Affine2D& place = bones_[size_t(bone)];
            // Rotation and scale in pixels, without the translation, which goes separately as
            // `origin`.
            Affine2D linear{place.a * density, place.b * density, place.c * density, place.d * density, 0, 0};
            // Rounded to whole pixels so that the picture lands on the pixel grid: 10.3 units at
            // density 2 is 20.6, drawn at 21.
            Vector2 origin{std::round(place.tx * density), std::round(place.ty * density)};
            const SkeletonPictures::Picture* picture = nullptr;
            bool exact = true;
            auto result = pictures->Get(runIndex, run_, linear, origin, target, picture, frame, &exact);
            // Tested before exactAll is updated, so a run outside the target does not spoil the
            // whole.
            if (result == SkeletonPictures::Result::Culled) {
                ++stats_.culled;
                continue;
            }
            exactAll = exactAll && exact && result == SkeletonPictures::Result::Ready;
            // With no picture to copy, the run's slots are drawn one by one in their order. Here
            // the base colour must be multiplied in, as no image tint will do it.
            if (result == SkeletonPictures::Result::Unavailable) {
                for (int s : runSlots_) {
                    const Slot& slot = slots[size_t(s)];
                    DrawAttachment(dc, *slot.attachment, place, Multiply(base, slot.color), s, density,
                                   frame);
                }
                continue;
            }
            Vector2 size{float(picture->width), float(picture->height)};
            Vector2 centre = (origin + Vector2{float(picture->x), float(picture->y)} + size * 0.5f) / density;
            ImageStyle style;
            style.tint = base;
            style.flipY = dc.yUp();  // target units run down: keep the picture's top row at the top
            style.source = {0, 0, picture->width, picture->height};
            dc.DrawImage(picture->texture, centre, size / density, style);
            ++stats_.pictures;
            stats_.pictureTexels += int64_t(picture->width) * picture->height;
            placed_.push_back({runIndex, origin + Vector2{float(picture->x), float(picture->y)}});
        }
        if (whole) {
            // An empty key tells Drew that this frame's pieces do not make up a whole.
            if (!exactAll) key_.clear();  // nothing to put together from this frame
            pictures->Drew(key_, placed_, skeleton.data(), skeleton.sharedSkin());
        }
    }
    dc.SetModel(keep);
}

// Lists bit patterns, so the slightest change in a bone or colour gives another key. The
// skeleton's colour and tint are left out because they are applied as the image's tint. Three
// bones and two slots give 8 + 3 * 6 + 2 * 6 = 38 words.
void SkeletonDrawer::WholeKey(const Skeleton& skeleton, float density, Vector2 target, bool yUp) {
    key_.clear();
    auto word = [&](float v) { key_.push_back(std::bit_cast<uint32_t>(v)); };
    auto pointer = [&](const void* p) {
        // Widened to 64 bits first, so the shift by 32 is valid and a pointer takes two words on
        // any platform.
        auto v = uint64_t(reinterpret_cast<uintptr_t>(p));
        key_.push_back(uint32_t(v));
        key_.push_back(uint32_t(v >> 32));
    };
    pointer(skeleton.data().get());
    pointer(skeleton.skin());
    for (float v : {density, target.x, target.y, yUp ? 1.0f : 0.0f}) word(v);
    for (const Affine2D& b : bones_)
        for (float v : {b.a, b.b, b.c, b.d, b.tx, b.ty}) word(v);
    for (const Slot& slot : skeleton.slots()) {
        pointer(slot.attachment);
        for (float v : {slot.color.r, slot.color.g, slot.color.b, slot.color.a}) word(v);
    }
}

void SkeletonDrawer::DrawAttachment(DrawContext& dc, const SkeletonAttachment& att, const Affine2D& place,
                                    Color color, int slot, float density, int64_t frame) {
    // An ellipse with only an outline is not sent to DrawRound, which paints the outer ellipse
    // solid in the outline's colour and would fill the hole.
    bool round = att.shape == AttachmentShape::Circle || att.shape == AttachmentShape::RoundedRect ||
                 (att.shape == AttachmentShape::Ellipse && att.HasFill());
    if (round) {
        list_.Clear();
        list_.Append(att, place, color, slot);
        // Append may add no item, and back() on an empty list would be invalid.
        if (!list_.items.empty()) DrawRound(dc, list_.items.back());
        return;
    }
    // The longer of the two transformed axes sets the resolution, so a stretched part is not
    // blurred along it. Scales 2 and 3 at density 2 ask for 6 texels per unit.
    float texelsPerUnit =
        std::max(place.ApplyVector({1.0f, 0.0f}).Length(), place.ApplyVector({0.0f, 1.0f}).Length()) *
        density;
    if (const auto* sprite = SkeletonSpriteCache::Get().Find(att, texelsPerUnit, frame)) {
        Affine2D targetModel = dc.model();
        // The sprite's centre and size are in the attachment's own units, so the bone's placement
        // joins the model for this one image. Restoring it matters: the next slot expects target
        // units.
        dc.SetModel(targetModel * place);
        ImageStyle style;
        style.tint = color;
        style.flipY = !dc.yUp();  // pictures keep the attachment's up at their top row
        dc.DrawImage(sprite->texture(), sprite->centre, sprite->size, style);
        dc.SetModel(targetModel);
        ++stats_.sprites;
        return;
    }
    // Too large for a picture: triangles.
    list_.Clear();
    list_.Append(att, place, color, slot);
    mesher_.Clear();
    mesher_.feather = 1.0f / density;
    mesher_.tolerance = 0.25f / density;
    mesher_.Add(list_);
    DrawMeshed(dc);
}

void SkeletonDrawer::DrawRound(DrawContext& dc, const SkeletonDrawItem& item) {
    ++stats_.shapes;
    bool fill = item.HasFill(), stroke = item.HasStroke();
    float w = stroke ? item.strokeWidth : 0.0f, half = 0.5f * w;
    // Outlines are centred on the edge, as in the data.
    switch (item.shape) {
        case SkeletonDrawShape::Circle: {
            // Drawing calls get the outer radius: radius 10 with a stroke of 4 passes 12, and the
            // outline covers 8 to 12.
            float r = item.radii.x;
            if (fill && stroke)
                dc.FillCircleOutlined(item.centre, r + half, item.fill, w, item.stroke);
            else if (fill)
                dc.FillCircle(item.centre, r, item.fill);
            else
                dc.DrawCircle(item.centre, r + half, w, item.stroke);
            break;
        }
        case SkeletonDrawShape::Ellipse:
            // The outline's colour fills the whole outer ellipse, so no background shows between the two.
            if (stroke)
                dc.FillEllipse(item.centre, item.radii + Vector2{half, half}, item.rotation, item.stroke);
            if (fill) {
                // A stroke wider than the ellipse would give a negative radius: radius 3 with a
                // stroke of 8 is -1, held at 0.
                Vector2 inner{std::max(item.radii.x - half, 0.0f), std::max(item.radii.y - half, 0.0f)};
                dc.FillEllipse(item.centre, inner, item.rotation, item.fill);
            }
            break;
        case SkeletonDrawShape::RoundedRect: {
            // The radii are half sizes. Growing the corner by half the stroke, like the sides,
            // keeps the outer corner concentric with the edge.
            Vector2 size = item.radii * 2.0f;
            if (fill && stroke)
                dc.FillRoundedRectOutlined(item.centre, size + Vector2{w, w}, item.cornerRadius + half,
                                           item.fill, w, item.stroke, item.rotation);
            else if (fill)
                dc.FillRoundedRect(item.centre, size, item.cornerRadius, item.fill, item.rotation);
            else
                dc.DrawRoundedRect(item.centre, size + Vector2{w, w}, item.cornerRadius + half, w,
                                   item.stroke, item.rotation);
            break;
        }
        default:
            break;
    }
}

// Expects mesher_ to be filled in target units. The vertices are copied into the context's format
// with empty texture coordinates, as the mesh has colours but no picture.
void SkeletonDrawer::DrawMeshed(DrawContext& dc) {
    if (mesher_.indices.empty()) return;
    vertices_.clear();
    vertices_.reserve(mesher_.vertices.size());
    for (const SkeletonVertex& v : mesher_.vertices) vertices_.push_back({v.position, {}, v.color});
    dc.DrawMesh(Texture(), vertices_, mesher_.indices);
    stats_.meshed += int(mesher_.indices.size() / 3);
}

}  // namespace Ombrix::Engine
