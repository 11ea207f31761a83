#pragma once
// Which panel class a tag names: the UIManager constructs the panel of a tag from here the first
// time the tag is shown. Screens are registered at start-up (the registry returns to empty at the
// process reset, so tests register the panels they use).

#include <functional>
#include <memory>
#include <string>

class UIBase;

class UIPanelRegistry {
public:
    using Factory = std::function<std::unique_ptr<UIBase>()>;

    static void Register(const std::string& tag, Factory factory);
    template <class T>
    static void Register(const std::string& tag) {
        Register(tag, [] { return std::unique_ptr<UIBase>(std::make_unique<T>()); });
    }
    static bool Has(const std::string& tag);
    // A new panel of the tag's class, or nullptr for an unknown tag.
    static std::unique_ptr<UIBase> Create(const std::string& tag);
};
