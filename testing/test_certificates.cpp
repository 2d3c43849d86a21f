/*
 * Makes short-lived certificates by running the openssl program as a child, once for an authority
 * and twice for a server certificate. An authority has to exist first, because issuing reads its
 * certificate and key files from disk. The files are named after the caller's names inside the
 * given folder, and a run that does not end with 0 turns into an exception.
 */
#include "testing/test_certificates.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "testing/child_program.h"

namespace gostop::testing {

namespace fs = std::filesystem;

namespace {

// The first regular file named openssl along PATH, or an empty path when there is none.
fs::path find_openssl() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / "openssl";
    // With an error code, a folder that can't be examined counts as having no openssl instead of
    // throwing.
    std::error_code ec;
    if (!folder.empty() && fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

void run_openssl(const fs::path& dir, std::vector<std::string> args) {
  const fs::path program = find_openssl();
  if (program.empty()) throw std::runtime_error("the openssl program is not on PATH");
  ChildProgram child(program, ChildSetup{.args = std::move(args), .output = dir / "openssl.txt", .merge_stderr = true});
  if (child.wait(60) != 0) throw std::runtime_error("openssl failed: " + child.tail(10));
}

// Elliptic-curve keys: made in milliseconds, where RSA keys take a noticeable part of a second.
const std::vector<std::string> kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

}  // namespace

bool openssl_available() { return !find_openssl().empty(); }

Authority make_authority(const fs::path& dir, const std::string& name) {
  Authority a{dir / (name + ".pem"), dir / (name + ".key")};
  std::vector<std::string> args = {"req", "-x509"};
  args.insert(args.end(), kNewKey.begin(), kNewKey.end());
  args.insert(args.end(), {"-keyout", a.key.string(), "-out", a.certificate.string(), "-days", "2", "-subj",
                           "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                           "keyUsage=critical,keyCertSign,cRLSign"});
  run_openssl(dir, args);
  return a;
}

// Takes two runs: the first makes the key and a signing request, the second signs that request. In
// the authority's own folder `name` must differ from the authority's, or the first run would write
// over its key.
ServerCertificate issue_server_certificate(const fs::path& dir, const Authority& authority, const std::string& name,
                                           const std::string& names) {
  ServerCertificate c{dir / (name + ".pem"), dir / (name + ".key")};
  const fs::path request = dir / (name + ".csr");
  const fs::path extensions = dir / (name + ".ext");
  std::vector<std::string> args = {"req"};
  args.insert(args.end(), kNewKey.begin(), kNewKey.end());
  args.insert(args.end(), {"-keyout", c.key.string(), "-out", request.string(), "-subj", "/CN=" + name});
  run_openssl(dir, args);
  {
    // The inner block closes the stream, so the extensions are on disk before openssl reads them.
    std::ofstream ext(extensions);
    ext << "subjectAltName=" << names << "\n"
        << "basicConstraints=CA:FALSE\n"
        << "keyUsage=digitalSignature,keyEncipherment\n"
        << "extendedKeyUsage=serverAuth\n";
  }
  run_openssl(dir, {"x509", "-req", "-in", request.string(), "-CA", authority.certificate.string(), "-CAkey",
                    authority.key.string(), "-CAcreateserial", "-out", c.certificate.string(), "-days", "2",
                    "-extfile", extensions.string()});
  return c;
}

}  // namespace gostop::testing
