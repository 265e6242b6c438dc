/*
 * Assembles the crate from four ShapeArt children under one root and returns pointers to them.
 * Sorting orders stack the parts: the panel lies rearmost, the walls stand over it and the floor
 * covers the wall feet. The caller's sizes set the layout, while outlines, corner radii and shadow
 * offsets stay fixed. Each part is a separate cached picture, so changing the pieces of one
 * doesn't repaint the others.
 */
#include "presentation/boardart/ContainerArt.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/ShapeArt.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::Vector2;

namespace {
constexpr int kBackOrder = 0;
constexpr int kWallOrder = 10;
constexpr int kFloorOrder = 11;

const Color kWood = Color::FromHex(0xE3A466);
const Color kWoodDark = Color::FromHex(0xA9652F);
const Color kWoodLight = Color::FromHex(0xF6CB8E);

ShapeArt* Piece(SceneObject* root, const char* name, int order) {
    SceneObject* o = SceneObject::Create(name, root->transform());
    auto* art = o->AddComponent<ShapeArt>();
    art->sortingLayer = BoardSortingLayers::kBoard;
    art->orderInLayer = order;
    art->cached = true;  // it never moves: drawn once per screen size
    return art;
}

// `x` is the wall's centre line and `inwards` is +1 for the left wall and -1 for the right one.
// The sign mirrors the light edge towards the inner space and the groove away from it, so one
// routine serves both sides.
void Wall(ShapeArt& art, float x, float bottom, float top, float inwards) {
    const float t = ContainerArt::kWallThickness;
    Vector2 c{x, (bottom + top) * 0.5f};
    Vector2 size{t, top - bottom};
    art.RoundedRect(c + Vector2{0.0f, -0.08f}, size, t * 0.5f, Color::FromHex(0x7A4320, 0.25f));
    art.RoundedRectOutlined(c, size, t * 0.5f, kWood, 0.06f, kWoodDark);
    // A light edge on the inner face and a groove along the wall.
    art.RoundedRect({x + inwards * t * 0.22f, c.y + 0.05f}, {t * 0.2f, size.y - t * 0.9f}, t * 0.1f,
                    kWoodLight);
    art.Line({x - inwards * t * 0.12f, bottom + t}, {x - inwards * t * 0.12f, top - t}, 0.035f,
             kWoodDark.WithAlpha(0.35f));
}
}  // namespace

ContainerArt::Parts ContainerArt::Build(Ombrix::Engine::Transform* parent, float innerWidth,
                                        float floorHeight, float wallHeight) {
    Parts parts;
    parts.root = SceneObject::Create("ContainerArt", parent);
    const float half = innerWidth * 0.5f, t = kWallThickness;

    // Back panel: pale planks, see-through so that the orchard shows behind, darker towards the floor.
    parts.back = Piece(parts.root, "Back", kBackOrder);
    ShapeArt& back = *parts.back;
    back.Rect({0.0f, wallHeight * 0.5f}, {innerWidth, wallHeight}, Color::FromHex(0xFFF1D8, 0.62f));
    back.Gradient({0.0f, wallHeight * 0.14f}, {innerWidth, wallHeight * 0.28f},
                  Color::FromHex(0xF2CF9C, 0.0f), Color::FromHex(0xE9BC82, 0.45f));
    // Picks the plank count whose width comes closest to 1.6 and then stretches the planks to fill
    // the panel. An inner width of 7 gives 4.375, rounded to 4 planks of 1.75 each. The minimum of
    // 1 keeps the division below from dividing by zero on a very narrow crate.
    const int planks = std::max(1, int(std::lround(innerWidth / 1.6f)));
    const float plank = innerWidth / planks;
    // Starts at 1 because only the seams between planks get a line: 4 planks have 3 seams.
    for (int i = 1; i < planks; ++i) {
        float x = -half + plank * i;
        back.Line({x, 0.15f}, {x, wallHeight - 0.15f}, 0.05f, Color::FromHex(0xE2BD8A, 0.55f));
    }
    // A top rail across the panel's upper edge.
    back.Rect({0.0f, wallHeight - 0.09f}, {innerWidth, 0.18f}, Color::FromHex(0xF2CC94, 0.7f));

    parts.leftWall = Piece(parts.root, "LeftWall", kWallOrder);
    // Half a thickness outwards puts the wall's inner face exactly at x = -half, so the drawing
    // takes nothing from the inner width. The wall reaches down to the floor's underside.
    Wall(*parts.leftWall, -half - t * 0.5f, -floorHeight, wallHeight, 1.0f);
    parts.rightWall = Piece(parts.root, "RightWall", kWallOrder);
    Wall(*parts.rightWall, half + t * 0.5f, -floorHeight, wallHeight, -1.0f);

    // Floor: a thick board between the walls with a light top edge and two nail heads at each end.
    parts.floor = Piece(parts.root, "Floor", kFloorOrder);
    ShapeArt& floor = *parts.floor;
    const float width = innerWidth + 2.0f * t;
    // The horizontal radius is 0.56 of the floor's width, so the ground shadow shows 0.06 of that
    // width beyond each end.
    floor.Ellipse({0.0f, -floorHeight - 0.1f}, {width * 0.56f, 0.45f}, Color::FromHex(0x2F5A1E, 0.22f));
    floor.RoundedRect({0.0f, -floorHeight * 0.5f - 0.1f}, {width, floorHeight}, 0.18f,
                      Color::FromHex(0x7A4320, 0.25f));
    floor.RoundedRectOutlined({0.0f, -floorHeight * 0.5f}, {width, floorHeight}, 0.18f, kWood, 0.06f,
                              kWoodDark);
    floor.RoundedRect({0.0f, -0.1f}, {innerWidth, 0.1f}, 0.05f, kWoodLight);
    floor.Line({-half + 0.4f, -floorHeight * 0.55f}, {half - 0.4f, -floorHeight * 0.55f}, 0.04f,
               kWoodDark.WithAlpha(0.3f));
    for (float x : {-half + 0.35f, half - 0.35f})
        floor.CircleOutlined({x, -floorHeight * 0.55f}, 0.08f, kWoodLight, 0.03f, kWoodDark);
    return parts;
}
