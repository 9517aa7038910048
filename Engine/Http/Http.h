// HTTP GET for the game: start a request from the main thread, pump once per
// frame. Transfers never block the frame and failures never throw: they end
// as a finished request with its error flags set. Main thread only.
#pragma once
#include "Engine/Http/HttpRequest.h"

#include <memory>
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

// Ends every transfer in flight as a network error ("aborted") without
// running callbacks, and releases the connections. Get works again after it.
void Shutdown();

} // namespace Engine::Http
