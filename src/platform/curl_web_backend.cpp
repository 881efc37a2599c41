#include "platform/curl_web_backend.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"

namespace platform {

namespace {

struct EasyFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiFree {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using EasyPtr = std::unique_ptr<CURL, EasyFree>;
using MultiPtr = std::unique_ptr<CURLM, MultiFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

struct Transfer {
  std::string url;
  engine::WebBackend::Done done;
  EasyPtr easy;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > CurlWebBackend::kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

std::vector<X509Ptr> ReadPemBundle(const std::string& path, engine::Log& log) {
  std::vector<X509Ptr> certificates;
  // A regular file of a sane size only: a pipe or a device named there is never opened.
  const engine::FileRead read = engine::FileSystem().ReadRegularFile(path, CurlWebBackend::kMaxCaFileBytes);
  BioPtr bio(read.bytes ? BIO_new_mem_buf(read.bytes->data(), static_cast<int>(read.bytes->size())) : nullptr);
  if (!bio) {
    log.Error("The trusted certificate file " + path + " cannot be read (" +
              (read.missing ? "there is no such file" : read.bytes ? "out of memory" : read.error) +
              "); only the system's authorities are trusted");
    ERR_clear_error();
    return certificates;
  }
  while (X509* x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) certificates.emplace_back(x);
  ERR_clear_error();  // the end of the file reads as an error
  if (certificates.empty())
    log.Error("The trusted certificate file " + path + " holds no PEM certificate; only the system's authorities are trusted");
  return certificates;
}

}  // namespace

struct CurlWebBackend::Worker {
  std::vector<X509Ptr> extraAuthorities;
  MultiPtr multi{curl_multi_init()};
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> queued;  // under mutex
  bool stop = false;                              // under mutex
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;  // the worker thread's own
  std::thread thread;

  // Adds the extra authorities to the store of each new TLS connection.
  static CURLcode AddAuthorities(CURL*, void* sslContext, void* user) {
    auto* self = static_cast<Worker*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (const X509Ptr& x : self->extraAuthorities) X509_STORE_add_cert(store, x.get());
    ERR_clear_error();  // a certificate the store already holds is no error
    return CURLE_OK;
  }

  void Begin(std::unique_ptr<Transfer> t) {
    CURL* c = curl_easy_init();
    if (!c) {
      t->done("", "the request could not be made");
      return;
    }
    t->easy.reset(c);
    curl_easy_setopt(c, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->error);
    if (!extraAuthorities.empty()) {
      curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, AddAuthorities);
      curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, this);
    }
    if (curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
      t->done("", "the request could not be started");
      return;
    }
    running.emplace(c, std::move(t));
  }

  void Finished(CURL* c, CURLcode result) {
    auto it = running.find(c);
    if (it == running.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    running.erase(it);
    curl_multi_remove_handle(multi.get(), c);
    if (result == CURLE_OK)
      t->done(std::move(t->body), "");
    else if (t->tooLarge)
      t->done("", "the answer is longer than " + std::to_string(kMaxBodyBytes >> 20) + " MiB");
    else
      t->done("", t->error[0] ? t->error : curl_easy_strerror(result));
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        fresh.swap(queued);
      }
      for (auto& t : fresh) Begin(std::move(t));
      int active = 0;
      curl_multi_perform(multi.get(), &active);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi.get(), &left))
        if (m->msg == CURLMSG_DONE) Finished(m->easy_handle, m->data.result);
      curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    // Aborted: no answer for these.
    for (auto& [c, t] : running) curl_multi_remove_handle(multi.get(), c);
    running.clear();
  }
};

CurlWebBackend::CurlWebBackend(engine::Log& log, const std::string& trustedCaFile) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_ = std::make_unique<Worker>();
  if (!trustedCaFile.empty()) worker_->extraAuthorities = ReadPemBundle(trustedCaFile, log);
  if (!worker_->multi) {
    log.Error("The web client cannot be started: every web request will fail");
    return;
  }
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

CurlWebBackend::~CurlWebBackend() {
  if (!worker_->thread.joinable()) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  curl_multi_wakeup(worker_->multi.get());
  worker_->thread.join();
}

void CurlWebBackend::Get(const std::string& url, Done done) {
  if (!worker_->thread.joinable()) {
    done("", "the web client could not be started");
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->url = url;
  t->done = std::move(done);
  {
    std::lock_guard lock(worker_->mutex);
    worker_->queued.push_back(std::move(t));
  }
  curl_multi_wakeup(worker_->multi.get());
}

}  // namespace platform
