// Throw-away TLS certificates for tests, made with the openssl program into a folder the test owns:
// an authority, and server certificates it signs for chosen names.
#pragma once

#include <filesystem>
#include <string>

namespace gostop::testing {

struct Authority {
  std::filesystem::path certificate;  // PEM, what a client is configured to trust
  std::filesystem::path key;
};

struct ServerCertificate {
  std::filesystem::path certificate;  // PEM chain: the server's certificate
  std::filesystem::path key;
};

// Whether the openssl program can be found on PATH.
bool openssl_available();
// A self-signed authority "<name>" in `dir`. Throws std::runtime_error when openssl fails.
Authority make_authority(const std::filesystem::path& dir, const std::string& name);
// A server certificate "<name>" signed by `authority`, for the subject alternative names `names`
// (openssl's form, e.g. "IP:127.0.0.1,DNS:localhost"). Throws std::runtime_error when openssl fails.
ServerCertificate issue_server_certificate(const std::filesystem::path& dir, const Authority& authority,
                                           const std::string& name, const std::string& names);

}  // namespace gostop::testing
