#pragma once
// HTTP authentication schemes a controller may offer, as one bit each, and the driver's choice
// among them.

namespace Kesto::iocontrol {

enum AuthScheme : unsigned {
    kAuthNone = 0,
    kAuthBasic = 0x1,
    kAuthNtlm = 0x2,
    kAuthPassport = 0x4,
    kAuthDigest = 0x8,
    kAuthNegotiate = 0x10,
};

// The first offered scheme in the order Basic, Negotiate, NTLM, Passport, Digest; kAuthNone when
// none of them is offered.
AuthScheme chooseAuthScheme(unsigned offered);

}  // namespace Kesto::iocontrol
