/*
 * Keeps a pointer to the application constructed last, for getInstance, until that object is
 * destroyed.
 */
#include "engine/app/Application.h"

namespace fq {
namespace {
Application* instance = nullptr;
}

Application::Application() {
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

}  // namespace fq
