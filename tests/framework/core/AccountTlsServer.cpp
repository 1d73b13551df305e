// The HTTPS test server of the engine's HTTP tests, built into this program too for the account
// client's end-to-end case (one source, two test programs).
#include "../../engine/services/TlsTestServer.cpp"
