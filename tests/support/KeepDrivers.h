// Keeps the graphics drivers a window test has loaded (Mesa's *_dri.so and
// what they pulled in) in memory until the process ends, so the sanitizer
// build's leak report can name them and tests/lsan.supp can match their
// leaks, instead of showing frames of an unloaded module.
#pragma once

namespace VexaTest {
// Call once a window (and so its OpenGL driver) is open. Returns how many
// driver modules it pinned.
int KeepGraphicsDriversLoaded();
} // namespace VexaTest
