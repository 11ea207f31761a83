#pragma once
// A render backend that passes everything to the real one while drawing is on and draws nothing
// while it is off, so a long stretch of play between two screenshots costs no drawing.

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace screenstest {

class PausableBackend : public eng::RenderBackend {
public:
    explicit PausableBackend(std::unique_ptr<eng::RenderBackend> inner) : inner_(std::move(inner)) {}

    bool drawing = true;

    const char* Name() const override { return inner_->Name(); }
    bool Draws() const override { return drawing && inner_->Draws(); }
    void Render(eng::RenderWorld& world) override {
        if (drawing) inner_->Render(world);
    }
    eng::RenderStats LastStats() const override { return inner_->LastStats(); }
    void OnContextLost() override { inner_->OnContextLost(); }
    void SetInstancing(bool on) override { inner_->SetInstancing(on); }
    bool ReadPixels(int& width, int& height, std::string& rgba) override {
        return inner_->ReadPixels(width, height, rgba);
    }

private:
    std::unique_ptr<eng::RenderBackend> inner_;
};

}  // namespace screenstest
