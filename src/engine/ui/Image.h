#pragma once

#include <string>

#include "engine/render/ImageStyle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Ombrix::Engine::UI {

// Drawn without a sprite: a plain rectangle, a rectangle with round corners, a circle (an ellipse when
// the rect is not square) or a star that fits the rect.
enum class ImageShape { Rect, RoundedRect, Circle, Star };
enum class ImageType { Simple, Sliced, Filled };

// A sprite or a shape filling the rect, tinted by the colour. Filled images show part of themselves:
// a bar (Horizontal: origin 0 left, 1 right; Vertical: 0 bottom, 1 top) or a sweep (Radial360: origin
// 0 bottom, 1 right, 2 top, 3 left; clockwise or not). Grey-scale draws the sprite's luminance (the
// colour's for shapes) and keeps the alpha.
class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rect;
    // RoundedRect corners, canvas units.
    float cornerRadius = 16.0f;
    // A rim inside the edge of a shape; 0 for none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    // Star points and the inner radius as a part of the outer one.
    int starPoints = 5;
    float starInnerRatio = 0.5f;

    Texture sprite;
    ImageType type = ImageType::Simple;
    // Sliced sprites: texel borders that keep their size, drawn at `pixelsPerUnit` texels per canvas unit.
    SliceBorders sliceBorders;
    float pixelsPerUnit = 1.0f;

    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // A sprite keeps its proportions inside the rect.
    bool preserveAspect = false;
    bool grayscale = false;

    // Loads a PNG from the content folder (an empty sprite and a logged error when it cannot).
    void SetSprite(const std::string& contentPath);
    // The rect takes the sprite's size in texels.
    void SetNativeSize();

    bool HitTest(Vector2 localPoint) const override;
    void Draw(DrawContext& context, const Rect& rect) override;

private:
    void DrawShape(DrawContext& context, Vector2 center, Vector2 size, Color color) const;
    void DrawShapeRadial(DrawContext& context, const Rect& rect, Color color) const;
    void DrawSprite(DrawContext& context, const Rect& rect, Color color) const;
};

}  // namespace Ombrix::Engine::UI
