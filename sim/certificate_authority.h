#pragma once
// A throw-away certificate authority made at start: its own key and
// self-signed root, and one server certificate for 127.0.0.1 and localhost
// signed by it. The client trusts the stand-in's HTTPS only when it is given
// the root's PEM file as its extra CA file; verification stays on.
#include <filesystem>
#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace sim {

class CertificateAuthority {
 public:
  // Makes the keys and certificates; throws std::runtime_error when OpenSSL
  // fails (a start-up fault of the stand-in, never of a request).
  CertificateAuthority();
  ~CertificateAuthority();
  CertificateAuthority(const CertificateAuthority&) = delete;
  CertificateAuthority& operator=(const CertificateAuthority&) = delete;

  std::string caPem() const;
  std::string serverCertPem() const;
  // Writes the root certificate as PEM; true on success.
  bool writeCaFile(const std::filesystem::path& path) const;

  // Owned here; valid while this object lives.
  X509* serverCert() const;
  EVP_PKEY* serverKey() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim
