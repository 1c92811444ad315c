// What the HTTP client adds per small exchange: a form POST to a loopback
// server through HttpClient (queue, worker thread, delivery on the main loop)
// beside a plain libcurl easy-perform loop sending the same bytes to the same
// server in the same run. Prints the ratio afterwards (target: within 1.3x).
#include "bench/ratio_runs.h"
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/net/http_client.h"
#include "platform/net/http_encoding.h"
#include "testing/platform/loopback_server.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

using platform::HttpClient;
using platform::HttpFields;
using platform::HttpResult;
using platform::MainLoop;

const std::string kReply = R"({"status":"1","errorMsg":"","data":{"memberId":"7"}})";

// A request envelope's size after enciphering and Base64.
const HttpFields& form() {
  static const HttpFields fields{{"jsonData", std::string(344, 'Q') + "+/=="}};
  return fields;
}

platform::testing::LoopbackServer& server() {
  static auto* loopback = [] {
    auto* s = new platform::testing::LoopbackServer();
    // One kept-alive connection for the whole run, as the easy loop keeps its own.
    s->server().set_keep_alive_max_count(1u << 30);
    s->server().Post("/manage/member", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.has_param("jsonData") ? kReply : "{}", "text/html; charset=utf-8");
    });
    if (!s->start()) std::fprintf(stderr, "cannot start the loopback server\n");
    return s;
  }();
  return *loopback;
}

std::string url() { return server().url("/manage/member?apiVersion=5"); }

// CPU time of the whole process so far: every thread, the server's included.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What all threads spent per exchange: the part of the gap that is work,
// beside the part that is waiting for a thread to wake.
void countProcessCpu(benchmark::State& state, double since) {
  state.counters["process_cpu_us"] =
      benchmark::Counter((processCpuSeconds() - since) * 1e6, benchmark::Counter::kAvgIterations);
}

size_t append(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void BM_CurlEasyPerform(benchmark::State& state) {
  const std::string address = url();
  const std::string body = platform::formEncode(form());
  std::string reply;
  CURL* easy = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
  // As the client's handles: no signal handler swapped in and out per exchange.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  const double cpu = processCpuSeconds();
  for (auto _ : state) {
    reply.clear();
    if (curl_easy_perform(easy) != CURLE_OK || reply != kReply) {
      state.SkipWithError("exchange failed");
      break;
    }
  }
  countProcessCpu(state, cpu);
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
}
// Wake-ups of other threads make single runs noisy on a busy machine: the
// ratio uses the median of several repetitions.
BENCHMARK(BM_CurlEasyPerform)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HttpClientPostForm(benchmark::State& state) {
  MainLoop::main().reset(std::make_shared<platform::SystemClock>());
  HttpClient client(std::make_shared<platform::CurlTransport>());
  const std::string address = url();
  const double cpu = processCpuSeconds();
  for (auto _ : state) {
    bool done = false, ok = false;
    client.postForm(address, form(), [&](const HttpResult& result) {
      done = true;
      ok = result.ok() && result.reply.body == kReply;
    });
    MainLoop::main().runUntil([&] { return done; }, 10);
    if (!ok) {
      state.SkipWithError("exchange failed");
      break;
    }
  }
  countProcessCpu(state, cpu);
}
BENCHMARK(BM_HttpClientPostForm)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  bench::RatioReporter reporter;
  if (!bench::runInterleaved(argc, argv, reporter)) return 1;

  auto& t = reporter.times;
  const std::string client = "BM_HttpClientPostForm", easy = "BM_CurlEasyPerform";
  if (t.count(client) && t.count(easy) && t[easy] > 0) {
    const double ratio = t[client] / t[easy];
    std::printf("\nHttpClient / libcurl easy loop per small exchange (median): %.3fx%s\n", ratio,
                ratio <= 1.3 ? "  (within the 1.3x target)" : "  (OVER the 1.3x target)");
    auto& c = reporter.counters;
    const double clientCpu = c[client]["process_cpu_us"], easyCpu = c[easy]["process_cpu_us"];
    if (easyCpu > 0)
      std::printf("CPU of all threads per exchange: %.1f us beside %.1f us (%.3fx)\n", clientCpu, easyCpu,
                  clientCpu / easyCpu);
  }
  return 0;
}
