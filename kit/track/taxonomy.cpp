/*
 * Hashes and prints a taxonomy by walking its levels in fixed order and skipping the absent ones.
 */
#include "kit/track/taxonomy.h"

#include <bit>
#include <functional>
#include <utility>

namespace kavrik::kit::track {

std::size_t Taxonomy::GetHashCode() const {
  std::size_t hash = 0;
  for (const Level* level : {&kingdom_, &phylum_, &class_, &family_, &genus_}) {
    // Position does not count: "a" as kingdom or as genus hashes alike, and only equality tells
    // them apart.
    if (*level) hash ^= std::rotl(std::hash<std::string>{}(**level), 2);
  }
  return hash;
}

std::string Taxonomy::ToString() const {
  const std::pair<const char*, const Level*> levels[] = {{"Kingdom = ", &kingdom_},
                                                         {"Phylum = ", &phylum_},
                                                         {"Class = ", &class_},
                                                         {"Family = ", &family_},
                                                         {"Genus = ", &genus_}};
  std::string text;
  for (const auto& [label, level] : levels) {
    // Tests presence, not text: a present but empty kingdom still prints "Kingdom = ".
    if (!*level) continue;
    if (!text.empty()) text += ", ";
    text += label;
    text += **level;
  }
  return text;
}

}  // namespace kavrik::kit::track
