// The pictures live in Qt resources linked into this library.
namespace celvora_resources {
int anchor = 0;
}
