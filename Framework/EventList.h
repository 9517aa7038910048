// Every event name the code raises or handles, as constants. Names are a
// group, a dot and an upper-case word; listeners compare them ordinally.
#pragma once
#include <string_view>

namespace Vexa {

// A game adds its own names in its own struct of the same shape
// ("TapCounter.TAP"); a name raised with nobody listening for it is simply
// not handled, so misspelt names show only in the event trace (the log
// viewer's events tab marks events no listener heard). The sender slot of
// the parameter is the raising object unless a name says otherwise.
struct EventList {
  EventList() = delete;

  // The no-op event: the data controller raises it at its start; the
  // template controllers answer it with the log line "event none".
  static constexpr std::string_view NONE = "NONE";

  // Events of the game itself.
  struct GamePlay {
    GamePlay() = delete;
    // The A/B test variants were reset from the cheat panel: re-read what
    // depends on them.
    static constexpr std::string_view RESET_CONFIG = "GamePlay.RESET_CONFIG";
    // Reserved for spawning a friendly unit; nothing raises it.
    static constexpr std::string_view SPAWN_ALLY = "GamePlay.SPAWN_ALLY";
    // Reserved for spawning an enemy unit; nothing raises it.
    static constexpr std::string_view SPAWN_ENEMY = "GamePlay.SPAWN_ENEMY";
    // Start the current level again (the HUD's restart, the level map, the
    // settings, the cheat panel, autoplay).
    static constexpr std::string_view RESTART = "GamePlay.RESTART";
    // The dropped object touched the floor (sender: the floor component, p0:
    // the contact point, an Engine::Vec3 in world metres).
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
    // Reserved for a scene load asked of the hub; nothing raises it.
    static constexpr std::string_view LOAD_SCENE = "Service.LOAD_SCENE";
    // Reserved for the end of the services' start-up; nothing raises it.
    static constexpr std::string_view INIT_DONE = "Service.INIT_DONE";
    // Reserved for a finished login; nothing raises it.
    static constexpr std::string_view LOGIN_DONE = "Service.LOGIN_DONE";
    // The analytics SDK is ready (sender: the hub): cached analytics events
    // are sent and the remote configuration is loaded.
    static constexpr std::string_view FIREBASE_LOADED = "Service.FIREBASE_LOADED";
    // The social SDK finished its set-up, well or not (sender: the hub);
    // cached analytics events are sent.
    static constexpr std::string_view FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
    // Ads may load now: the ads controller loads and shows the bottom banner
    // and starts loading full-screen and reward ads.
    static constexpr std::string_view INIT_AD_DONE = "Service.INIT_AD_DONE";
    // One second of real time passed (sender: the hub); raised from the
    // hub's start-up on, every second.
    static constexpr std::string_view COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
    // The remote configuration store finished loading (sender: the hub).
    static constexpr std::string_view REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
    // A server time arrived and the retention counters were updated (no sender).
    static constexpr std::string_view UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
  };
};

} // namespace Vexa
