#pragma once
// What adding a controller found when it first read the controller's status page.

enum LanProbeCode : unsigned {
    kProbeOk = 0,                // the status page was read
    kProbeNoConnection = 1,      // no connection or answer, or an HTTP status other than 200 and 401
    kProbeAuthSetupFailed = 2,   // the offered schemes or the credentials could not be used
    kProbeNoAddress = 3,         // the address text is empty or not an IPv4 address
    kProbeAuthRefused = 4,       // still asked for authentication after 3 sends
    kProbeNoUsableScheme = 5,    // asked for authentication without offering a scheme we speak
    kProbeEmptyStatusPage = 6,   // answered 200 with an empty status page
};
