#pragma once

// The big-number library under the RSA operation is LibTomMath.
#ifndef LTM_DESC
#define LTM_DESC
#endif
#include <tomcrypt.h>

#include "client/net/service_key.h"

// The key record behind the opaque ServiceKey, seen only by the key import and
// the public-key step.
struct ServiceKey {
    rsa_key rsa;
};
