// ownercamtool: the maker's own cameras over WebSocket (a held, authenticated connection) and
// over the UDP broadcast network set-up.
#pragma once

int OwnerCamToolMain(int argc, char** argv);
