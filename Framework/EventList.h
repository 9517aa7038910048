// Every event name the code raises or handles, as constants. Names are a
// group, a dot and an upper-case word; listeners compare them ordinally.
#pragma once
#include <string_view>

namespace Vexa {

struct EventList {
  EventList() = delete;

  static constexpr std::string_view NONE = "NONE";

  // Events of the game itself.
  struct GamePlay {
    GamePlay() = delete;
    static constexpr std::string_view RESET_CONFIG = "GamePlay.RESET_CONFIG";
    static constexpr std::string_view SPAWN_ALLY = "GamePlay.SPAWN_ALLY";
    static constexpr std::string_view SPAWN_ENEMY = "GamePlay.SPAWN_ENEMY";
    static constexpr std::string_view RESTART = "GamePlay.RESTART";
    static constexpr std::string_view COLLISION = "GamePlay.COLLISION";
    // A rope line was planted (p0: the lines planted in this level, an int).
    static constexpr std::string_view LINE_PLANTED = "GamePlay.LINE_PLANTED";
    // The level was won (p0: the lines it was won with, an int).
    static constexpr std::string_view LEVEL_WON = "GamePlay.LEVEL_WON";
    // The level was lost (p0: the lines planted, an int).
    static constexpr std::string_view LEVEL_LOST = "GamePlay.LEVEL_LOST";
    // Drop was pressed: the lines rise.
    static constexpr std::string_view LINES_RISE = "GamePlay.LINES_RISE";
    // The object was let go onto the lines.
    static constexpr std::string_view OBJECT_RELEASED = "GamePlay.OBJECT_RELEASED";
    // The countdown showed a new whole second (p0: the seconds shown, an int).
    static constexpr std::string_view COUNTDOWN_TICK = "GamePlay.COUNTDOWN_TICK";
    // A burst of the win's confetti started.
    static constexpr std::string_view CONFETTI_BURST = "GamePlay.CONFETTI_BURST";
    // A mission's reward was paid (p0: the gold paid, an int).
    static constexpr std::string_view REWARD_CLAIMED = "GamePlay.REWARD_CLAIMED";
  };

  // Readiness and timing events of the services hub.
  struct Service {
    Service() = delete;
    static constexpr std::string_view LOAD_SCENE = "Service.LOAD_SCENE";
    static constexpr std::string_view INIT_DONE = "Service.INIT_DONE";
    static constexpr std::string_view LOGIN_DONE = "Service.LOGIN_DONE";
    static constexpr std::string_view FIREBASE_LOADED = "Service.FIREBASE_LOADED";
    static constexpr std::string_view FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
    static constexpr std::string_view INIT_AD_DONE = "Service.INIT_AD_DONE";
    static constexpr std::string_view COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
    static constexpr std::string_view REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
    static constexpr std::string_view UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
  };
};

} // namespace Vexa
