// Release signing tool of the updater: makes key pairs and writes the
// detached signature ("<file>.sig") that the updater checks before it runs a
// program file it downloaded.
//
//   brenmor_sign keygen <private.der> <public.der> [bits]
//   brenmor_sign sign <private.der> <file> [<signature>]
//   brenmor_sign sign-each <private.der> <file> <signature> [<file> <signature>]...
//   brenmor_sign verify <public.der> <file> [<signature>]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "updater/platform/file_system.h"
#include "updater/platform/rsa_signature.h"

namespace {

using updater::Bytes;

bool ReadBytes(const std::string& path, Bytes& out) {
  const auto data = updater::ReadWholeFile(path);
  if (!data) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  out.assign(data->begin(), data->end());
  return true;
}

bool WriteBytes(const std::string& path, const Bytes& data, unsigned mode) {
  if (!updater::WriteFileReplacing(path, std::string(data.begin(), data.end()), mode)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: brenmor_sign keygen <private.der> <public.der> [bits]\n"
               "       brenmor_sign sign <private.der> <file> [<signature>]\n"
               "       brenmor_sign sign-each <private.der> <file> <signature> [<file> <signature>]...\n"
               "       brenmor_sign verify <public.der> <file> [<signature>]\n");
  return 2;
}

bool SignFile(const Bytes& key, const std::string& file, const std::string& signaturePath) {
  const auto data = updater::ReadWholeFile(file);
  if (!data) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  Bytes signature;
  if (!updater::SignData(*data, key, signature)) {
    std::fprintf(stderr, "signing %s failed\n", file.c_str());
    return false;
  }
  return WriteBytes(signaturePath, signature, 0644);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    return Usage();
  }
  const std::string command = argv[1];
  if (command == "keygen") {
    const int bits = argc > 4 ? std::atoi(argv[4]) : 3072;
    Bytes privateKey;
    Bytes publicKey;
    if (!updater::MakeKeyPair(bits, privateKey, publicKey)) {
      std::fprintf(stderr, "key generation failed\n");
      return 1;
    }
    return WriteBytes(argv[2], privateKey, 0600) && WriteBytes(argv[3], publicKey, 0644) ? 0 : 1;
  }
  const std::string file = argv[3];
  const std::string signaturePath = argc > 4 ? argv[4] : file + ".sig";
  Bytes key;
  if (command == "sign-each" && argc % 2 != 1) {
    return Usage();
  }
  if (!ReadBytes(argv[2], key)) {
    return 1;
  }
  if (command == "sign") {
    return SignFile(key, file, signaturePath) ? 0 : 1;
  }
  if (command == "sign-each") {
    // Every pair is tried; the status says whether all were signed.
    bool all = true;
    for (int pair = 3; pair + 1 < argc; pair += 2) {
      all = SignFile(key, argv[pair], argv[pair + 1]) && all;
    }
    return all ? 0 : 1;
  }
  if (command == "verify") {
    const auto data = updater::ReadWholeFile(file);
    Bytes signature;
    if (!data || !ReadBytes(signaturePath, signature)) {
      return 1;
    }
    const bool valid = updater::VerifySignature(*data, signature, key);
    std::printf("%s\n", valid ? "valid" : "INVALID");
    return valid ? 0 : 1;
  }
  return Usage();
}
