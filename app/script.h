#pragma once
// Scripts of the headless runs: one step a line, "#" starts a comment.
//
//   tap TEXT          taps the middle of the front-most view showing TEXT
//                     where a person sees it and nothing covers it, else of
//                     words of a shown web page that spell TEXT (blanks not
//                     counted); waits up to 10 s for it to appear; blanks
//                     around a view's text are not read
//   tapview NAME      taps the middle of the front-most view named NAME where
//                     a person sees it and nothing covers it: its identifier,
//                     the name of the picture it shows (a button's picture
//                     or background too), or its class; waits like tap
//   longpress TEXT    holds a finger on TEXT, found as tap finds a view's
//                     text, for a second, then lifts it
//   tapat X Y         taps a window point
//   index TITLE       taps TITLE (a letter) on the index down the right edge
//                     of the front-most list that shows one
//   pinch SCALE       pinches at the middle of the screen, the fingers ending
//                     SCALE times as far apart as they began (below 1: closer)
//   type TEXT         types TEXT into the first responder, one character at a time
//   space N           types N blanks (1 to 100) into the first responder
//   clear             deletes what the first responder holds, one character
//                     at a time from its end as the delete key does, until
//                     it is empty or an edit is refused
//   compose PINYIN TEXT  composes PINYIN under an input method, then commits TEXT
//   pull down|up      pulls the front-most scroll view and lets go
//   scroll DY         scrolls the page (the tallest shown scroll view that can
//                     scroll) by DY points (positive: further down), within
//                     its content
//   scrollto TEXT     scrolls the page (as scroll picks it) a third of its
//                     height at a time, down to its end and then up, until
//                     a view showing TEXT shows whole where a finger reaches
//                     it; nothing when it already does
//   wait SECONDS      lets time pass
//   back              pops the top navigation stack
//   open NAME         pushes a screen nothing in the client opens yet
//                     (app/tour_screens.h) on the selected tab's stack,
//                     bottom bar hidden
//   shake             shakes the device
//   background        sends the app to the background
//   foreground        brings it back
//   shot NAME         writes NAME.png of the screen
//   expect TEXT       fails unless TEXT shows where a person sees it: a
//                     view's text, or words of a shown web page (blanks not
//                     counted); waits up to 10 s. Put one before each shot,
//                     so a run that went off track stops where it did.
#include <optional>
#include <string>
#include <vector>

namespace nuvrel::app {

struct ScriptStep {
  enum class Kind {
    Tap, TapAt, Index, Pinch, Type, Compose, Pull, Scroll, Wait, Back, Open, Shake, Background, Foreground, Shot, Expect,
    TapView, LongPress, Space, Clear, ScrollTo,
  };
  Kind kind = Kind::Wait;
  std::string text;    // tap, tapview, longpress, scrollto, index, type, expect, shot name, compose result, screen name
  std::string extra;   // compose: the pinyin
  double x = 0, y = 0; // tapat
  double seconds = 0;  // wait
  int count = 0;       // space
  double distance = 0;  // scroll
  double scale = 1;    // pinch
  bool down = true;    // pull
  int line = 0;
};

// The steps of `source`; nothing when a line can not be read, with `error`
// naming the line.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& source, std::string* error = nullptr);

// A shot name is a plain file name: letters, digits, "-" and "_".
bool isValidShotName(const std::string& name);

}  // namespace nuvrel::app
