/*
 * Holds a named set of root objects and owns them. SceneObject and SceneManager reach the list
 * directly as friends.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

class Scene : public Object {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    ~Scene() override;

    const std::string name;
    // Cleared by SceneManager before the objects go when a scene is replaced or unloaded.
    bool isLoaded = true;

    size_t rootCount() const { return roots_.size(); }
    // The index is not checked and must be below rootCount().
    SceneObject* root(size_t index) const { return roots_[index].get(); }
    std::vector<SceneObject*> RootObjects() const;
    // Removes every object now, running their disable and destroy callbacks.
    void DestroyAll();

private:
    friend class SceneObject;
    friend class SceneManager;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Ombrix::Engine
