// Certificates made while the tests run: a certificate authority of the
// test's own and server certificates it issues for the names a test asks
// for. Nothing is read from or written to the machine's trust store.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace cqtest {

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

struct ServerCertificate {
  X509Ptr certificate;
  KeyPtr key;
};

class TestAuthority {
 public:
  explicit TestAuthority(const std::string& name);
  // A server certificate valid for the subject alternative names ("DNS:localhost,IP:127.0.0.1").
  ServerCertificate Issue(const std::string& altNames) const;
  // The authority's own certificate as PEM text.
  std::string Pem() const;

 private:
  KeyPtr key_;
  X509Ptr certificate_;
};

}  // namespace cqtest
