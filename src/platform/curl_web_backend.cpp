#include "platform/curl_web_backend.h"

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

struct EasyFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiFree {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ShareFree {
  void operator()(CURLSH* s) const { curl_share_cleanup(s); }
};
struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct StoreFree {
  void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using EasyPtr = std::unique_ptr<CURL, EasyFree>;
using MultiPtr = std::unique_ptr<CURLM, MultiFree>;
using SharePtr = std::unique_ptr<CURLSH, ShareFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using StorePtr = std::unique_ptr<X509_STORE, StoreFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

struct Transfer {
  engine::WebRequest request;
  engine::WebBackend::Done done;
  EasyPtr easy;
  std::string body;
  size_t unreadBytes = 0;  // of an answer nobody reads
  bool tooLarge = false;
  bool readEnough = false;  // an unread answer went past what is worth reading
  char error[CURL_ERROR_SIZE] = {};
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (!t->request.answerRead) {
    t->unreadBytes += n;
    if (t->unreadBytes > CurlWebBackend::kUnreadBodyBytes) {
      t->readEnough = true;
      return 0;  // ends the transfer; the server has answered
    }
    return n;
  }
  if (t->body.size() + n > CurlWebBackend::kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// What went wrong, in words a reader of the log can act on, with libcurl's detail.
std::string Reason(CURLcode result, const char* detail) {
  const std::string what = detail[0] ? detail : curl_easy_strerror(result);
  switch (result) {
    case CURLE_PEER_FAILED_VERIFICATION:
      return "the server's certificate is refused (" + what + ")";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return "the connection was dropped (" + what + ")";
    case CURLE_COULDNT_CONNECT:
      return "the server cannot be reached (" + what + ")";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "the server's name is not known (" + what + ")";
    default:
      return what;
  }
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

// The store every connection verifies against: the system's authorities,
// from where libcurl itself would read them, and the extra ones.
StorePtr LoadAuthorities(const std::string& trustedCaFile, engine::Log& log) {
  StorePtr store(X509_STORE_new());
  if (!store) return store;
  // As libcurl sets up a store of its own: an authority in the store may be an intermediate one.
  X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
  std::string file, folder;
  if (EasyPtr probe{curl_easy_init()}) {
    char* text = nullptr;
    if (curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &text) == CURLE_OK && text) file = text;
    text = nullptr;
    if (curl_easy_getinfo(probe.get(), CURLINFO_CAPATH, &text) == CURLE_OK && text) folder = text;
  }
  const bool fileRead = !file.empty() && X509_STORE_load_file(store.get(), file.c_str()) == 1;
  if (!folder.empty()) X509_STORE_load_path(store.get(), folder.c_str());  // looked up by name, as needed
  ERR_clear_error();
  if (!fileRead && folder.empty())
    log.Warning("The system's certificate authorities" + (file.empty() ? std::string() : " in " + file) +
                " cannot be read");
  if (!trustedCaFile.empty())
    for (const X509Ptr& x : ReadPemBundle(trustedCaFile, log)) X509_STORE_add_cert(store.get(), x.get());
  ERR_clear_error();  // a certificate the store already holds is no error
  return store;
}

}  // namespace

struct CurlWebBackend::Worker {
  // In this order, so each outlives what uses it: the store outlives the
  // connections' TLS contexts, the share the multi handle's connections.
  StorePtr authorities;
  SharePtr share{curl_share_init()};
  MultiPtr multi{curl_multi_init()};
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> queued;  // under mutex
  bool quitting = false;                          // under mutex
  Clock::time_point quitBy;                       // under mutex
  std::deque<std::unique_ptr<Transfer>> waiting;                 // the worker thread's own
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;  // the worker thread's own
  size_t dropped = 0;  // left unfinished at the quit; read once the thread is joined
  std::thread thread;

  // Every new TLS connection verifies against the one store loaded at the start.
  static CURLcode UseAuthorities(CURL*, void* sslContext, void* user) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<Worker*>(user)->authorities.get());
    return CURLE_OK;
  }

  void Begin(std::unique_ptr<Transfer> t) {
    CURL* c = curl_easy_init();
    if (!c) {
      t->done("", "the request could not be made");
      return;
    }
    t->easy.reset(c);
    curl_easy_setopt(c, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);  // a name still being looked up never holds up the quit
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->error);
    if (share) curl_easy_setopt(c, CURLOPT_SHARE, share.get());
    if (authorities) {
      curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);  // libcurl loads no authorities for the connection
      curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
      curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, UseAuthorities);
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
    if (result == CURLE_OK || t->readEnough)
      t->done(std::move(t->body), "");
    else if (t->tooLarge)
      t->done("", "the answer is longer than " + std::to_string(kMaxBodyBytes >> 20) + " MiB");
    else
      t->done("", Reason(result, t->error));
  }

  void Run() {
    for (;;) {
      bool quit = false;
      Clock::time_point by;
      {
        std::lock_guard lock(mutex);
        quit = quitting;
        by = quitBy;
        for (auto& t : queued) waiting.push_back(std::move(t));
        queued.clear();
      }
      if (quit && ((running.empty() && waiting.empty()) || Clock::now() >= by)) break;
      while (running.size() < static_cast<size_t>(kMaxRunning) && !waiting.empty()) {
        std::unique_ptr<Transfer> t = std::move(waiting.front());
        waiting.pop_front();
        Begin(std::move(t));
      }
      int active = 0;
      curl_multi_perform(multi.get(), &active);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi.get(), &left))
        if (m->msg == CURLMSG_DONE) Finished(m->easy_handle, m->data.result);
      if (!waiting.empty() && running.size() < static_cast<size_t>(kMaxRunning)) continue;  // their turn now
      int waitMs = 1000;
      if (quit) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now()).count();
        waitMs = static_cast<int>(std::clamp<long long>(left, 0, 1000));
      }
      curl_multi_poll(multi.get(), nullptr, 0, waitMs, nullptr);
    }
    // What is left gets no answer.
    {
      std::lock_guard lock(mutex);
      dropped = running.size() + waiting.size() + queued.size();
      queued.clear();
    }
    for (auto& [c, t] : running) curl_multi_remove_handle(multi.get(), c);
    running.clear();
    waiting.clear();
  }
};

CurlWebBackend::CurlWebBackend(engine::Log& log, const std::string& trustedCaFile) : log_(log) {
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    // The program can end while the worker thread is in the middle of a TLS connection: a library may call
    // exit() (Xlib does when the display goes away). OpenSSL would then free its locks at exit under that
    // thread, which crashes on them; asked first, it leaves itself to the end of the process instead.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
  worker_ = std::make_unique<Worker>();
  worker_->authorities = LoadAuthorities(trustedCaFile, log);
  if (CURLSH* share = worker_->share.get()) {
    // Only the worker thread uses the handles: no locking needed.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  if (!worker_->multi) {
    log.Error("The web client cannot be started: every web request will fail");
    return;
  }
  curl_multi_setopt(worker_->multi.get(), CURLMOPT_MAXCONNECTS, static_cast<long>(kMaxRunning));
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

CurlWebBackend::~CurlWebBackend() {
  if (!worker_->thread.joinable()) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->quitting = true;
    worker_->quitBy = Clock::now() + std::chrono::milliseconds(kQuitGraceMs);
  }
  curl_multi_wakeup(worker_->multi.get());
  worker_->thread.join();
  if (worker_->dropped > 0)
    log_.Warning(std::to_string(worker_->dropped) + " web request" + (worker_->dropped == 1 ? " was" : "s were") +
                 " not finished at the quit and " + (worker_->dropped == 1 ? "is" : "are") +
                 " dropped: the server may not have had " + (worker_->dropped == 1 ? "it" : "them"));
}

void CurlWebBackend::Get(const engine::WebRequest& request, Done done) {
  if (!worker_->thread.joinable()) {
    done("", "the web client could not be started");
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->done = std::move(done);
  {
    std::lock_guard lock(worker_->mutex);
    worker_->queued.push_back(std::move(t));
  }
  curl_multi_wakeup(worker_->multi.get());
}

}  // namespace platform
