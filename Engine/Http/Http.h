// HTTP GET for the game: start a request from the main thread, pump once per
// frame. Transfers never block the frame and failures never throw: they end
// as a finished request with its error flags set. Main thread only.
#pragma once
#include "Engine/Http/HttpRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::Http {

// Starts a GET of an http or https address. Any other address fails the
// request (network error, error text) instead of throwing. `onDone`, when
// given, runs on the main thread inside the Pump that completes the request.
std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options = {},
                                 HttpRequest::Callback onDone = {});

// Advances every transfer without waiting, then completes the finished ones
// in the order they finished and runs their callbacks. Once per frame; a
// callback calling Pump again does nothing.
void Pump();

// Requests started and not yet completed by a Pump.
std::size_t PendingCount();

// Waits up to `seconds` of real time for activity of the transfers in flight
// (data arriving, a connection made, a time limit ending) and returns at once
// when none is in flight. Completing them is left to the next Pump.
void WaitForActivity(double seconds);

// Seconds until the last time limit of the transfers in flight ends (at or
// below 0 once it has passed and the transfer is still being ended); nothing
// when no transfer in flight has a time limit.
std::optional<double> TimeLimitLeft();

// Ends every transfer in flight as a network error ("aborted") without
// running callbacks, and releases the connections. Get works again after it.
void Shutdown();

} // namespace Engine::Http
