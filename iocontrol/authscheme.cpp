/*
 * Picks one scheme from an offered bit set by a fixed preference.
 */
#include "authscheme.h"

namespace Kesto::iocontrol {

AuthScheme chooseAuthScheme(unsigned offered)
{
    static constexpr AuthScheme kPreference[] = {kAuthBasic, kAuthNegotiate, kAuthNtlm, kAuthPassport,
                                                 kAuthDigest};
    for (const AuthScheme scheme : kPreference) {
        // Offered 0x18 gives kAuthNegotiate, which is listed before Digest.
        if (offered & scheme)
            return scheme;
    }
    return kAuthNone;
}

}  // namespace Kesto::iocontrol
