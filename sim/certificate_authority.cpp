/*
 * Builds a root and a server certificate in memory with OpenSSL and hands them out as PEM text or
 * raw pointers. The constructor does all the work in a fixed order: the root must have its name,
 * extensions and key before the server certificate can refer to them. Both certificates start in
 * newCert, get their issuer and extensions, and are signed last, since the signature covers
 * everything set before it.
 */
#include "sim/certificate_authority.h"

#include "platform/store/app_folders.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace sim {

// Owning pointers to OpenSSL objects; named (not file-local) because the
// authority's Impl holds them.
namespace openssl_ptr {
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
}  // namespace openssl_ptr
using KeyPtr = std::unique_ptr<EVP_PKEY, openssl_ptr::KeyFree>;
using CertPtr = std::unique_ptr<X509, openssl_ptr::CertFree>;

namespace {

// Turns an OpenSSL failure into an exception; the owning pointers free whatever was built up to
// then.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("certificate authority: ") + what);
}

KeyPtr newKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation");
  return key;
}

// `value` is in OpenSSL's configuration syntax. The context supplies what the text alone can't:
// the "hash" form reads the key of `cert`, and "keyid" reads the key identifier of `issuer`, so
// both must be set beforehand.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, "extension");
  // X509_add_ext stores a copy at the end of the list, so the original is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// Returns an unsigned certificate without an issuer; the caller adds the issuer and extensions,
// then signs.
CertPtr newCert(EVP_PKEY* key, const char* commonName) {
  CertPtr cert(X509_new());
  check(cert != nullptr, "certificate");
  // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  check(RAND_bytes(serial, sizeof serial) == 1, "serial");
  // Clearing the top bit, say 0x9c to 0x1c, lets the serial fit in 16 DER bytes without a leading
  // zero byte.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Valid from a day ago, so clock skew between processes does not matter.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400L);
  // Ends 30 * 86400 = 2592000 seconds from now.
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 86400L);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Nuvrel local stand-in"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                             0);
  return cert;
}

std::string pemOf(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  // The data belongs to the BIO and has no closing NUL, so it is copied by size before BIO_free.
  std::string pem(data, static_cast<size_t>(size));
  BIO_free(bio);
  return pem;
}

}  // namespace

struct CertificateAuthority::Impl {
  KeyPtr caKey;
  CertPtr caCert;
  KeyPtr serverKey;
  CertPtr serverCert;
};

CertificateAuthority::CertificateAuthority() : impl_(std::make_unique<Impl>()) {
  impl_->caKey = newKey();
  impl_->caCert = newCert(impl_->caKey.get(), "Nuvrel local stand-in CA");
  X509* ca = impl_->caCert.get();
  X509_set_issuer_name(ca, X509_get_subject_name(ca));
  // With pathlen:0 the root may sign server certificates but no further authority.
  addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
  addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
  addExtension(ca, ca, NID_subject_key_identifier, "hash");
  // X509_sign returns the signature's size, hence the test for more than 0.
  check(X509_sign(ca, impl_->caKey.get(), EVP_sha256()) > 0, "signing the root");

  impl_->serverKey = newKey();
  impl_->serverCert = newCert(impl_->serverKey.get(), "127.0.0.1");
  X509* server = impl_->serverCert.get();
  X509_set_issuer_name(server, X509_get_subject_name(ca));
  addExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(server, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
  addExtension(server, ca, NID_ext_key_usage, "serverAuth");
  // Clients match the host against these names, with the address as an IP entry, so the common
  // name alone would not do.
  addExtension(server, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  // Copies the root's subject key identifier, and fails if the root has none yet.
  addExtension(server, ca, NID_authority_key_identifier, "keyid:always");
  check(X509_sign(server, impl_->caKey.get(), EVP_sha256()) > 0, "signing the server certificate");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
CertificateAuthority::~CertificateAuthority() = default;

std::string CertificateAuthority::caPem() const { return pemOf(impl_->caCert.get()); }
std::string CertificateAuthority::serverCertPem() const { return pemOf(impl_->serverCert.get()); }

bool CertificateAuthority::writeCaFile(const std::filesystem::path& path) const {
  // A new authority is made on every start: its file is never worth a flush.
  return platform::writeFileAtomically(path, caPem(), 0644, false);
}

X509* CertificateAuthority::serverCert() const { return impl_->serverCert.get(); }
EVP_PKEY* CertificateAuthority::serverKey() const { return impl_->serverKey.get(); }

}  // namespace sim
