#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Scene;
}
namespace core {
class LevelController;
}
namespace tutorial {
class LevelTutorials;
}

namespace app {

// Runs the level's tutorials over its game screen: it puts the tutorial overlay on the
// interface's overlay layer and hands the tutorials the globe.
class LevelTutorialsHost : public engine::Component {
public:
    tutorial::LevelTutorials* Tutorials() const { return _tutorials.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<tutorial::LevelTutorials> _tutorials;
};

// Adds the host to a level scene that has a window (a headless run has no game screen).
void AddTutorialsIfDrawn(engine::Scene& scene);

}  // namespace app
