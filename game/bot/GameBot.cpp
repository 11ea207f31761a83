#include "game/bot/GameBot.h"

#include "engine/core/Scene.h"

GameBot& GameBot::Add(eng::Scene& scene) { return scene.CreateObject("GameBot").AddComponent<GameBot>(); }

void GameBot::Update() {}
