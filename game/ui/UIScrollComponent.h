#pragma once
// The base of an item in a scrolling list: its canvas rectangle, whether it is shown, its id and
// its named parts. No list in the game uses it yet.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

class UIScrollComponent {
public:
    virtual ~UIScrollComponent() = default;

    std::string ItemPath;
    eng::RectTransform* ThisRect = nullptr;
    bool IsShow = false;
    int ItemID = 0;
    std::unordered_map<std::string, eng::GameObject*> Memebers;

    // The x and y of ThisRect's anchored position (0 without a rectangle).
    float YPosition() const;
    float XPosition() const;

    virtual void Load(eng::GameObject* Content) = 0;
    virtual void RefleshItem(int ID, eng::Vec3 Position) = 0;
    virtual void RefleshSelf() = 0;
    virtual void Animation(float DelayedTime, std::function<void()> CallBack) = 0;

    void Show();
    void Hide();
};
