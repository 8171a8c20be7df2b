#pragma once
// The base of the guide's screens: a platform screen that knows its app and reads the move's
// parameters as the app's own parameter set.

#include "guide/shell/app.hpp"
#include "platform/scenes/scene.hpp"

namespace guide::shell {

class Screen : public platform::scenes::Scene {
public:
    explicit Screen(App& app) : app_(app) {}

protected:
    /// The parameters of a move, or an empty set when the move had none.
    static const MoveParams& params_of(const platform::scenes::SceneParams* params) {
        static const MoveParams none;
        const auto* ours = dynamic_cast<const MoveParams*>(params);
        return ours != nullptr ? *ours : none;
    }

    App& app_;
};

} // namespace guide::shell
