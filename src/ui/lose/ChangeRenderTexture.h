#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/routine/RoutineScheduler.h"
#include "frame/EventDispatcher.h"
#include "frame/SingletonComponent.h"

namespace Ombrix::Engine {
class Camera;
}

// The board snapshot of a lost game: one second of real time after each loss, the board camera `_cam` is
// rendered off-screen at width x height pixels into `screenshot`; `SaveSprite` shows it whole. A loss while
// a snapshot is pending starts the wait again, so two close losses make one picture.
class ChangeRenderTexture : public Ombrix::SingletonComponent<ChangeRenderTexture> {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::Camera> _cam;
    int32_t width = 644;
    int32_t height = 744;
    // The picture is drawn at this fraction of its size and enlarged.
    static constexpr float kDetail = 0.6f;
    Ombrix::Engine::Texture screenshot;
    Ombrix::Engine::Texture SaveSprite;
    // Off for a run that never draws a frame (headless without pictures): nothing would show the snapshot,
    // so none is taken.
    static inline bool takePictures = true;

    void Snap();
    // Lets the picture go.
    void DestroySS();

    void LoseEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ombrix::Engine::RoutineHandle snapRoutine_;
};
