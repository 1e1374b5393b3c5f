// The non-image resources: the two fonts, the particle descriptions with their textures and the
// empty save-file templates.
#include <cstdio>
#include <sstream>
#include <utility>

#include "tools/resources/generator.h"
#include "tools/resources/ui_kit.h"

namespace resgen {

namespace {

constexpr const char* kPlistHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// An empty save file: the root holds the game's key mapped to an empty dictionary; every game-level
// key the tables read is missing and so reads as 0, which deals a new game.
std::string saveTemplate(const char* game) {
  std::ostringstream s;
  s << kPlistHeader << "<dict>\n\t<key>" << game << "</key>\n\t<dict/>\n</dict>\n</plist>\n";
  return s.str();
}

// A particle description: the keys the engine's particle system reads (a missing key reads 0).
struct Emitter {
  const char* texture;
  int maxParticles;
  float duration;  // seconds, -1 without end
  float emissionRate, life, lifeVariance, speed, speedVariance, angle, angleVariance;
  float gravityX, gravityY, startSize, startSizeVariance, endSize;
  Color start, end;
  float positionVarianceX, positionVarianceY;
};

std::string particlePlist(const Emitter& e) {
  std::ostringstream s;
  const std::pair<const char*, float> reals[] = {
      {"duration", e.duration}, {"emissionRate", e.emissionRate}, {"life", e.life}, {"lifeVariance", e.lifeVariance},
      {"speed", e.speed}, {"speedVariance", e.speedVariance}, {"angle", e.angle}, {"angleVariance", e.angleVariance},
      {"gravityX", e.gravityX}, {"gravityY", e.gravityY}, {"startSize", e.startSize},
      {"startSizeVariance", e.startSizeVariance}, {"endSize", e.endSize}, {"startColorR", e.start.r},
      {"startColorG", e.start.g}, {"startColorB", e.start.b}, {"startColorA", e.start.a}, {"endColorR", e.end.r},
      {"endColorG", e.end.g}, {"endColorB", e.end.b}, {"endColorA", e.end.a},
      {"positionVarianceX", e.positionVarianceX}, {"positionVarianceY", e.positionVarianceY}};
  s << kPlistHeader << "<dict>\n";
  s << "\t<key>texture</key>\n\t<string>" << e.texture << "</string>\n";
  s << "\t<key>maxParticles</key>\n\t<integer>" << e.maxParticles << "</integer>\n";
  for (const auto& [key, value] : reals) s << "\t<key>" << key << "</key>\n\t<real>" << value << "</real>\n";
  s << "</dict>\n</plist>\n";
  return s.str();
}

}  // namespace

void addDataJobs(std::vector<Job>& jobs, const Settings& settings) {
  std::string fonts = settings.fontFolder;
  jobs.push_back({"fonts", [fonts](Output& out) {
                    // The score and popup font is a heavy sans, the HUD font a plain one.
                    out.copy("ahronbd.ttf", fonts + "/" + faceFile(Face::SansBold));
                    out.copy("Cartwheel.ttf", fonts + "/" + faceFile(Face::Sans));
                  }});
  jobs.push_back({"save templates", [](Output& out) {
                    for (const char* game : {"Klondike", "Spider", "FreeCell", "Pyramid", "Tripeaks"}) {
                      out.bytes(std::string(game) + "Info.plist", saveTemplate(game));
                    }
                  }});
  jobs.push_back({"particles", [](Output& out) {
                    Canvas starTexture(32, 32);
                    starTexture.fill(star(16, 16, 15, 6, 5), palette::kWhite, starTexture.bounds(), 1.0f);
                    out.png("particle_star.png", starTexture);
                    Canvas spark(32, 32);
                    spark.fill(Circle{16, 16, 6}, palette::kWhite, spark.bounds(), 8.0f);
                    out.png("particle_spark.png", spark);
                    // A short burst of coloured stars around a card that reached a foundation.
                    out.bytes("color_star_particle.plist",
                              particlePlist({"particle_star.png", 40, 0.3f, 130, 0.5f, 0.15f, 170, 60, 90, 180, 0,
                                             -150, 30, 10, 6, {1.0f, 0.9f, 0.3f, 1}, {1.0f, 0.35f, 0.8f, 0}, 10, 10}));
                    // The win: stars rain from the whole top edge until the scene goes.
                    out.bytes("DonePartical.plist",
                              particlePlist({"particle_star.png", 220, -1, 45, 4.0f, 1.0f, 200, 80, 270, 50, 0, -60,
                                             28, 10, 14, {1.0f, 0.85f, 0.2f, 1}, {0.85f, 0.3f, 1.0f, 0.3f}, 320, 0}));
                    // A row cleared: an orange blast while the table keeps it running.
                    out.bytes("Bomb_Blast_Particle.plist",
                              particlePlist({"particle_spark.png", 120, -1, 220, 0.6f, 0.2f, 260, 80, 90, 180, 0,
                                             -100, 42, 15, 4, {1.0f, 0.7f, 0.2f, 1}, {0.9f, 0.15f, 0.05f, 0}, 20, 8}));
                  }});
}

}  // namespace resgen
