/*
 * Gives the method's name as static text; anything but Post reads as "GET".
 */
#include "host/services/http/HttpRequest.h"

namespace vek {

const char* httpMethodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

}  // namespace vek
