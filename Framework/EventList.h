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
