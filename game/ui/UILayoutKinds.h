#pragma once
// The game's UI components that layout files may name in "components" (see engine/ui/UILayout.h):
//   { "type": "UIAnalysis", "Component": ["Root", "Play", ...] }   the panel's name index
//   { "type": "UIEventManager" }
//   { "type": "UIButtonAnimation", "BtnScale": "Small" | "Big" | "None", "TarTrf": "<element>" }
//   { "type": "DragTipAni", "RotationSpace": 0.1 }
//   { "type": "UIDepth", "Order": 0, "IsUI": true }
//   { "type": "UIMaskManager", "MaskObj": "<element>" }
//   { "type": "ParticleSystem", "duration": 1, "looping": false, "burstCount": 10, "startColor": [r, g, b],
//     ...the other fields of eng::ParticleSystemDef by name }
//   { "type": "ParticleSystemListener" }
// Element names are looked up in the same file; a missing one is an error naming the file and
// the name.

class UILayoutKinds {
public:
    // Registers them once per process reset (the layout loader's list is emptied by the reset).
    static void EnsureRegistered();
};
