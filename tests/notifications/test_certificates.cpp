/*
 * Makes the certificates for the HTTPS tests with OpenSSL. An authority creates its key and signs
 * its own certificate when constructed; Issue then makes a new key and a server certificate signed
 * with the authority's key, and Pem gives the authority's certificate as text for a client's list
 * of authorities. Both kinds are built by MakeCertificate, where a null issuer selects the
 * self-signed form.
 */
#include "test_certificates.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace cqtest {

namespace {

struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};

KeyPtr NewKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) throw std::runtime_error("no test key");
  return key;
}

void AddExtension(X509* x, X509V3_CTX& ctx, int nid, const std::string& value) {
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) throw std::runtime_error("bad test certificate extension " + value);
  // X509_add_ext adds a copy, so the extension made here is still ours to free.
  X509_add_ext(x, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for the subject's key, signed by the issuer (itself when issuer is null).
X509Ptr MakeCertificate(EVP_PKEY* subjectKey, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                        const std::string& altNames) {
  // Shared by all authorities in the process, so no two certificates get the same serial number.
  static std::atomic<long> serial{1};
  X509Ptr x(X509_new());
  // X.509 counts versions from zero: 2 stands for version 3, the one that may carry extensions.
  X509_set_version(x.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x.get()), serial++);
  // Starting an hour in the past leaves room for clocks that differ a little.
  X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x.get()), 24 * 3600);
  X509_set_pubkey(x.get(), subjectKey);
  X509_NAME* name = X509_get_subject_name(x.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(x.get(), issuer ? X509_get_subject_name(issuer) : name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer ? issuer : x.get(), x.get(), nullptr, nullptr, 0);
  // The identifier is a hash of the public key, so the key has to be set before this. The
  // authority's own identifier is also what "keyid:always" copies into the certificates it issues.
  AddExtension(x.get(), ctx, NID_subject_key_identifier, "hash");
  if (issuer) {
    AddExtension(x.get(), ctx, NID_authority_key_identifier, "keyid:always");
    AddExtension(x.get(), ctx, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(x.get(), ctx, NID_key_usage, "critical,digitalSignature");
    AddExtension(x.get(), ctx, NID_ext_key_usage, "serverAuth");
    AddExtension(x.get(), ctx, NID_subject_alt_name, altNames);
  } else {
    AddExtension(x.get(), ctx, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(x.get(), ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  }
  // Signing comes last, because the signature covers everything set above.
  if (!X509_sign(x.get(), issuerKey, EVP_sha256())) throw std::runtime_error("test certificate not signed");
  return x;
}

}  // namespace

// The key is declared before the certificate in the class, so it already exists when the
// certificate is signed with it.
TestAuthority::TestAuthority(const std::string& name)
    : key_(NewKey()), certificate_(MakeCertificate(key_.get(), name, nullptr, key_.get(), "")) {}

ServerCertificate TestAuthority::Issue(const std::string& altNames) const {
  KeyPtr key = NewKey();
  X509Ptr certificate = MakeCertificate(key.get(), "notification service", certificate_.get(), key_.get(), altNames);
  return {std::move(certificate), std::move(key)};
}

std::string TestAuthority::Pem() const {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(bio.get(), certificate_.get());
  char* data = nullptr;
  // The pointer leads into the BIO's own buffer, without a closing zero, so the text is copied by
  // length before the BIO is freed.
  const long n = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(n));
}

}  // namespace cqtest
