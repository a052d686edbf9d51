// How a probe is run.
#pragma once

struct Probe_Options {
    int timeout_ms = 1000; // per attempt
    int retries = 1;
    int port = 161;
    int max_in_flight = 16;
};
