#pragma once

// The interface of the network module (liborchard_http.so, built beside the binaries): plain C types and
// functions only, so that the module and the program agree on nothing but this file. The module is loaded
// when the first request starts (HttpModule), so a run that never asks the network never maps the HTTP
// library, TLS and its compressors.

#include <stddef.h>

extern "C" {

// Raised whenever a function or its meaning changes; a module of another version is not used.
#define ORCHARD_HTTP_API_VERSION 1

typedef struct OrchardHttpClient OrchardHttpClient;
typedef struct OrchardHttpResponse OrchardHttpResponse;

// Each returns nonzero to go on, zero to end the request (the request then fails).
typedef int (*OrchardHttpOnResponse)(void* user, const OrchardHttpResponse* response);
typedef int (*OrchardHttpOnContent)(void* user, const char* data, size_t size);

typedef struct OrchardHttpApi {
    int version;
    // Nonzero when https:// works.
    int tls;
    // A client of "http(s)://host[:port]" whose connecting, each read and each write wait at most `seconds`,
    // and which follows no redirect. Null, with `error` (of `errorSize` bytes, cut) filled, when the origin
    // cannot be used.
    OrchardHttpClient* (*Open)(const char* origin, double seconds, char* error, size_t errorSize);
    void (*Close)(OrchardHttpClient* client);
    // From any thread: the running Get ends at its next read.
    void (*Stop)(OrchardHttpClient* client);
    // GET `path`: `onResponse` once the status line and headers are read, then `onContent` for each piece of
    // the body. 1 when the whole answer was read; 0 with `error` filled.
    int (*Get)(OrchardHttpClient* client, const char* path, OrchardHttpOnResponse onResponse,
               OrchardHttpOnContent onContent, void* user, char* error, size_t errorSize);
    // Of the response given to `onResponse`, valid during that call only.
    int (*Status)(const OrchardHttpResponse* response);
    // The header's value (null when absent); the name is matched without case.
    const char* (*Header)(const OrchardHttpResponse* response, const char* name);
} OrchardHttpApi;

// The one symbol the module exports.
#define ORCHARD_HTTP_ENTRY "orchard_http_api"
typedef const OrchardHttpApi* (*OrchardHttpEntry)(void);
}
