/*
 * Looks up the current store on each update, because Use() may have replaced it.
 */
#include "engine/io/SettingsRetry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"

namespace eng {

void SettingsRetry::Update() {
    Settings::Current().Retry(GetGameObject().GetScene().GetTime().unscaledDeltaTime);
}

}  // namespace eng
