/*
 * Signs and verifies data with LibTomCrypt and makes the keys for it. Each public function first
 * runs CryptoSetup, which registers the hash and the random source, then works on a local RsaKey
 * that releases the library's key on return. Signing and verifying both hash the data with Digest
 * and pass the digest, not the data, to the RSA call.
 */
#include "updater/platform/rsa_signature.h"

#include <tomcrypt.h>

namespace updater {
namespace {

struct Crypto {
  // Index in the library's tables; a negative value means the registration failed, and callers
  // test for it.
  int sha256 = -1;
  int prng = -1;
};

const Crypto& CryptoSetup() {
  // The static local makes the setup run once, on the first call. The math provider has to be set
  // before the library does any RSA work.
  static const Crypto crypto = [] {
    ltc_mp = ltm_desc;
    Crypto c;
    c.sha256 = register_hash(&sha256_desc);
    c.prng = register_prng(&sprng_desc);
    return c;
  }();
  return crypto;
}

bool Digest(std::string_view data, unsigned char (&digest)[32]) {
  hash_state state;
  return sha256_init(&state) == CRYPT_OK &&
         sha256_process(&state, reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<unsigned long>(data.size())) == CRYPT_OK &&
         sha256_done(&state, digest) == CRYPT_OK;
}

// Owns an rsa_key. The flag records whether the library filled it, since only then may rsa_free be
// called.
class RsaKey {
 public:
  bool Import(const Bytes& der) {
    loaded_ = !der.empty() && rsa_import(der.data(), static_cast<unsigned long>(der.size()), &key_) == CRYPT_OK;
    return loaded_;
  }
  rsa_key* get() { return &key_; }
  // For a key filled through get() instead of Import, as MakeKeyPair does; without this call the
  // destructor would not free it.
  void MarkLoaded() { loaded_ = true; }
  ~RsaKey() {
    if (loaded_) {
      rsa_free(&key_);
    }
  }

 private:
  rsa_key key_{};
  bool loaded_ = false;
};

bool Export(rsa_key* key, int type, Bytes& out) {
  out.assign(8192, 0);
  // Goes in as the room available and comes back as the number of bytes written, to which the
  // buffer is then cut.
  unsigned long length = static_cast<unsigned long>(out.size());
  if (rsa_export(out.data(), &length, type, key) != CRYPT_OK) {
    return false;
  }
  out.resize(length);
  return true;
}

}  // namespace

bool VerifySignature(std::string_view data, const Bytes& signature, const Bytes& publicKey) {
  const Crypto& crypto = CryptoSetup();
  unsigned char digest[32];
  RsaKey key;
  if (crypto.sha256 < 0 || signature.empty() || !Digest(data, digest) || !key.Import(publicKey)) {
    return false;
  }
  int valid = 0;
  const int status = rsa_verify_hash_ex(signature.data(), static_cast<unsigned long>(signature.size()), digest,
                                        sizeof digest, LTC_PKCS_1_V1_5, crypto.sha256, 0, &valid, key.get());
  // A signature that does not match can still give CRYPT_OK, with the verdict in valid, so both
  // are tested.
  return status == CRYPT_OK && valid == 1;
}

bool SignData(std::string_view data, const Bytes& privateKey, Bytes& signature) {
  const Crypto& crypto = CryptoSetup();
  unsigned char digest[32];
  RsaKey key;
  // rsa_import also accepts a public key, which cannot sign, so the type is checked as well.
  if (crypto.sha256 < 0 || !Digest(data, digest) || !key.Import(privateKey) || key.get()->type != PK_PRIVATE) {
    return false;
  }
  // 1024 bytes hold the signature of a key of up to 8192 bits, as a signature is as long as the
  // modulus.
  signature.assign(1024, 0);
  unsigned long length = static_cast<unsigned long>(signature.size());
  if (rsa_sign_hash_ex(digest, sizeof digest, signature.data(), &length, LTC_PKCS_1_V1_5, nullptr, crypto.prng,
                       crypto.sha256, 0, key.get()) != CRYPT_OK) {
    return false;
  }
  signature.resize(length);
  return true;
}

bool MakeKeyPair(int bits, Bytes& privateKey, Bytes& publicKey) {
  const Crypto& crypto = CryptoSetup();
  RsaKey key;
  // The library takes the size in bytes: 3072 bits become 384. 65537 is the public exponent.
  if (crypto.prng < 0 || rsa_make_key(nullptr, crypto.prng, bits / 8, 65537, key.get()) != CRYPT_OK) {
    return false;
  }
  key.MarkLoaded();
  return Export(key.get(), PK_PRIVATE, privateKey) && Export(key.get(), PK_PUBLIC, publicKey);
}

}  // namespace updater
