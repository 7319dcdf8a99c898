/*
 * Checks RSA signing and verification with freshly made key pairs, the choice of the release key,
 * and the list of names that count as programs the updater runs.
 */
#include <gtest/gtest.h>

#include "updater/manifest/program_signature.h"
#include "updater/platform/rsa_signature.h"

namespace updater {
namespace {

TEST(RsaSignature, VerifiesOnlyTheSignedDataUnderItsKey) {
  Bytes privateKey;
  Bytes publicKey;
  Bytes otherPrivate;
  Bytes otherPublic;
  ASSERT_TRUE(MakeKeyPair(1024, privateKey, publicKey));
  ASSERT_TRUE(MakeKeyPair(1024, otherPrivate, otherPublic));
  Bytes signature;
  ASSERT_TRUE(SignData("program bytes", privateKey, signature));
  EXPECT_TRUE(VerifySignature("program bytes", signature, publicKey));
  EXPECT_FALSE(VerifySignature("program bytez", signature, publicKey));
  EXPECT_FALSE(VerifySignature("program bytes", signature, otherPublic));
  // One changed bit in the middle must be enough to fail. Empty signatures and empty keys must be
  // refused as well.
  Bytes flipped = signature;
  flipped[flipped.size() / 2] ^= 1;
  EXPECT_FALSE(VerifySignature("program bytes", flipped, publicKey));
  EXPECT_FALSE(VerifySignature("program bytes", {}, publicKey));
  EXPECT_FALSE(VerifySignature("program bytes", signature, {}));
  // The public half cannot sign.
  EXPECT_FALSE(SignData("x", publicKey, signature));
}

TEST(RsaSignature, BuiltInReleaseKeyIsUsable) {
  unsetenv("BRENMOR_SIGNING_KEY");
  const Bytes key = SigningPublicKey();
  ASSERT_FALSE(key.empty());
  EXPECT_FALSE(VerifySignature("x", Bytes(384, 1), key));
  // The variable takes the place of the built-in key. A path that cannot be read gives an empty
  // key and does not fall back to the built-in one.
  setenv("BRENMOR_SIGNING_KEY", "/nonexistent/key.der", 1);
  EXPECT_TRUE(SigningPublicKey().empty());
  unsetenv("BRENMOR_SIGNING_KEY");
}

TEST(LaunchablePrograms, AreTheProgramsTheUpdaterRuns) {
  // Letter case, extension, slash direction and a leading ./ make no difference.
  for (const char* name : {"brenmor.exe", "Brenmor", "login.dll", "LOGIN", "movie\\binkplay.exe", "movie/BinkPlay",
                           "./login"}) {
    EXPECT_TRUE(IsLaunchableProgram(name)) << name;
  }
  // The folder does count: login.dll under data is not a launchable program.
  for (const char* name : {"data/login.dll", "brenmor.txt", "movie/intro_movie.bik", "../login"}) {
    EXPECT_FALSE(IsLaunchableProgram(name)) << name;
  }
}

}  // namespace
}  // namespace updater
