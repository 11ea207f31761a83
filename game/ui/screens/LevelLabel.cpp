/*
 * Picks the label from the play manager's game type and writes it to the given text.
 */
#include "game/ui/screens/LevelLabel.h"

#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/ui/screens/ScreenText.h"

void LevelLabel::Show(eng::Text* text) {
    if (!text) return;
    switch (PlayManager::Instance().GameType()) {
        case GameType::Normal:
            // Set compares before it writes, and the six characters of the prefix fit within the
            // eight it copies.
            ScreenText::Set(text, kLevel, PlayerPrefsManager::Instance().CurrentLevel());
            return;
        case GameType::Boss:
            if (text->text != kBoss) text->text.assign(kBoss);
            return;
        case GameType::Chest:
            if (text->text != kBonus) text->text.assign(kBonus);
            return;
    }
}
