#pragma once

#include <functional>
#include <map>

#include "support/client/test_client.h"

namespace velmora::gallery {

/// A fresh client with no window open, and a camera on it.
class Studio : public test::TestClient {
public:
    Studio(test::Device& device, Configuration configuration, QString filePrefix);

    /// Saves the stage as it is now. Throws if it cannot.
    void shoot(const QString& name);

    /// Lets the fades finish, then saves the stage.
    void settleAndShoot(const QString& name);

    /// Opens a window by its id, saves it and removes it again. Throws if there is no such window.
    void shootWindow(const QString& id, const QString& name);

private:
    QString filePrefix_;
};

/// A group of pictures, named "<scene>-<picture>.png". A file adds one by defining a Scene at namespace scope.
struct Scene {
    using Script = std::function<void(Studio&)>;
    using Preparation = std::function<void(test::Device&, Configuration&)>;

    /// `prepare` runs before the client starts.
    Scene(const QString& name, Script script, Preparation prepare = {});

    static std::map<QString, const Scene*>& all();

    Script script;
    Preparation prepare;
};

}  // namespace velmora::gallery
