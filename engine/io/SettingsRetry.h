#pragma once
// A component for a scene that plays on the saved game: every frame it hands the frame's real
// seconds to the current settings store's Retry(), which tries to save unsaved progress every
// SettingsStore::kRetrySeconds and does nothing otherwise. Any app running such a scene retries.

#include "engine/core/Component.h"

namespace eng {

class SettingsRetry : public Component {
public:
    void Update() override;
};

}  // namespace eng
