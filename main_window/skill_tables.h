#pragma once
// The service skill tables of pages 8 and 9, each written once: the name the rules database
// knows it by, its button's caption, and the six results its label prints for rolls 1 to 6. The
// roll itself reads the database's rows, never these.

#include <array>

namespace quorvant::skill_tables {

struct SkillTable {
  const char* name;
  std::array<const char*, 6> results;
  // The button's caption, where it is not the name.
  const char* caption = nullptr;
  constexpr const char* Caption() const { return caption ? caption : name; }
};

inline constexpr SkillTable MerchantLife{
    "Merchant Life", {"Brawling", "Carousing", "Gambling", "Trader", "+1 Edu", "Carousing"}};
inline constexpr SkillTable ShipboardLife{
    "Shipboard Life",
    {"Gambling", "Blade Combat", "Vacc Suit", "Zero-G Combat", "Communications", "Jack-o-T"}};
// The one table whose caption is not its name: one word on the button, three in the rules.
inline constexpr SkillTable PlanetBoundLife{
    "Planet Bound Life",
    {"Gun Combat", "Streetwise", "Vacc Suit", "Vacc Suit", "Gun Combat", "Brawling"},
    "Planetbound Life"};
inline constexpr SkillTable MasterSkills{
    "Master Skills", {"Administration", "Computer", "Navigation", "Pilot", "Leader", "Bribery"}};
inline constexpr SkillTable MercantileSkills{
    "Mercantile Skills", {"Streetwise", "Broker", "Trader", "Liaison", "Administration", "Legal"}};
inline constexpr SkillTable OfficerSkills{
    "Officer Skills", {"Brawling", "Vehicle", "Ships Boat", "Gun Combat", "Liaison", "Liaison"}};
inline constexpr SkillTable MedicalSkills{
    "Medical Skills", {"Steward", "Medical", "Medical", "Medical", "Computer", "Medical"}};
inline constexpr SkillTable FreeTraderLife{
    "Free Trader Life", {"+1 Dex", "Brawling", "Streetwise", "Forgery", "Bribery", "Legal"}};
inline constexpr SkillTable FreeTraderService{
    "Free Trader Service", {"Steward", "Trader", "Broker", "Administration", "Gunnery", "Leader"}};
inline constexpr SkillTable FreeTraderBusiness{
    "Free Trader Business", {"Engineering", "Navigation", "Steward", "Legal", "Pilot", "Broker"}};

// Both pages' heading; a promotion's extra skill is picked under its own.
constexpr const char* Heading(bool promotion) {
  return promotion ? "Select Promotion Skill Table" : "Select Skill Table";
}

// The tables by radio member. Page 8's member 7 rolls the department's own table, which has
// no entry here.
inline constexpr std::array<const SkillTable*, 7> Page8{
    &MerchantLife,     &ShipboardLife, &PlanetBoundLife, &MasterSkills,
    &MercantileSkills, &OfficerSkills, &MedicalSkills};
inline constexpr std::array<const SkillTable*, 7> Page9{
    &MerchantLife,   &ShipboardLife,     &OfficerSkills,     &MercantileSkills,
    &FreeTraderLife, &FreeTraderService, &FreeTraderBusiness};

}  // namespace quorvant::skill_tables
