/*
 * Checks one address and leaves the verdict in the record itself, trimming the url in place. The
 * local tests run first, so an empty or non-https address costs no request.
 */
#include "services/consent/privacy/HtmlUrl.h"

#include <algorithm>
#include <cctype>

#include "engine/net/HttpClient.h"

namespace CorvellaGames::PrivacyPolicyPopup {
namespace {

std::string Trim(const std::string& text) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  auto first = std::find_if(text.begin(), text.end(), notSpace);
  // base() points one past the last non-space. For all-blank text it is begin() while first is
  // end(), so the comparison fails and the result is empty.
  auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

void HtmlUrl::Validate() {
  valid = false;
  type = kInfo;
  message = "Validating...";
  url = Trim(url);
  if (url.empty()) {
    type = kError;
    message = "Invalid URL! URL cannot be empty!";
    return;
  }
  if (url.rfind("https://", 0) != 0) {
    type = kError;
    message = "Invalid URL! URL must begin with https://";
    return;
  }
  engine::net::HttpRequest request;
  request.url = url;
  request.method = "HEAD";
  request.headers = {"Accept: text/html"};
  engine::net::HttpResponse response = engine::net::HttpClient::Perform(request);
  // "text/html; charset=utf-8" is cut to "text/html"; without a semicolon find gives npos and the
  // whole value stays.
  std::string mediaType = response.contentType.substr(0, response.contentType.find(';'));
  if (mediaType != "text/html") {
    type = kError;
    message = "Invalid URL! URL must return a html file!";
  } else if (response.ok) {
    valid = true;
    message = "Valid URL!";
  } else {
    type = kError;
    message = "Invalid URL. Request responded with status code: " + std::to_string(response.status);
  }
}

}  // namespace CorvellaGames::PrivacyPolicyPopup
