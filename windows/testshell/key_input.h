// Real key input, sent with SendInput to whichever window has the focus, as a user presses it.
#pragma once

// Alt+F4. Returns once the keys are sent and every message they caused has been dispatched.
void pressAltF4();
