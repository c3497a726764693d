// The camera simulator: the ONVIF camera model of the test kit as a program, on 127.0.0.1
// only. It prints its port ("port <n>") and serves until SIGINT or SIGTERM. Its model file is
// Ostsim.conf (Ostsim*Sim-1); the simulated camera keeps at most 25 frames a second, though
// the model file offers 30 at its last resolution.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "simcamera.h"

int main()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Blocked before any serving thread starts, so only sigwait below takes them.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    owtest::OnvifCameraModel cam("admin", "secret");
    cam.SetMediaForms(owtest::OnvifMediaForms::Media1);
    owsim::OfferFrameRates(cam);
    cam.Serve();
    // The camera settles a moment after each change.
    std::atomic<bool> running{true};
    std::thread settle([&] {
        while (running) {
            owsim::SettleFrameRates(cam);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    printf("port %u\n", static_cast<unsigned>(cam.Port()));
    fflush(stdout);

    int sig = 0;
    sigwait(&set, &sig);
    running = false;
    settle.join();
    printf("stopped by signal %d\n", sig);
    return 0;
}
