#pragma once
// The coin, bonus and upgrade components that layout files may name in "components" (see
// engine/ui/UILayout.h); element names are looked up in the same file:
//   { "type": "PlayerCoin", "CoinText": "<element with a text>", "CoinBG": "<element>", "UpdateSelf": true }
//   { "type": "CoinAnimation", "ObjCount": 25 }
//   { "type": "CoinFlyAni", "ObjCount": 25 }
//   { "type": "VideoQte", "QTEZhiZhen": "<element>", "StartPoint": "<element>", "EndPoint": "<element>",
//     "AreaInfos": [ { "PositionTrf": "<element>", "Value": 300 }, ... ] }
//   { "type": "ClaimByRate", "VideoRateText": "<element with a text>", "RewardAdBtn": "<element>",
//     "VideoQte": "<element with a VideoQte>" }
//   { "type": "RewardAdBtnMgr", "TimeText": "<element with a text>", "WaitTrf": "<element>",
//     "WatchAdObj": "<element>", "IsButtonSelf": false }
//   { "type": "UpgradeGuide", "HandTrf": "<element>", "StartTrf": "<element>", "EndTrf": "<element>" }
//   { "type": "BirthCountUpgrade" | "BirthTimeUpgrade" | "DiceTimeUpgrade", "UpgradeLvText": "<element with
//     a text>", "UpgradeCostText": "<element with a text>", "UpgradeBtn": "<element>", "MaxLvTip": "<element>" }
// "CostObj" (the coin template's name) may be given to both coin animations.

class ProgressLayoutKinds {
public:
    // Registers them once per process reset, with the UI's own kinds.
    static void EnsureRegistered();
};
