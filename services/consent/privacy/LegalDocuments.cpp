/*
 * Builds the two legal texts that are compiled into the game. Each is a constant Markdown template
 * with a marker where the contact address belongs; the public functions pick a template and pass
 * it, with the caller's address, to one shared helper that copies it and fills the marker in.
 * Nothing is kept between calls, so they can come in any order and each builds its document anew.
 * The templates describe how the game stores data, shares it and shows advertising, so a change to
 * that behaviour can make the wording here untrue although the code still compiles.
 */
#include "services/consent/privacy/LegalDocuments.h"

namespace CustomUtility {
namespace {

// The contact address is a setting; "{contact}" marks where it goes.
constexpr const char* kPrivacyPolicy = R"md(# Privacy Policy

This Privacy Policy explains how Velmora ("Velmora", "we", "us" or "our") collects, uses and shares information when you play Soul Judge (the "Game") on your phone or tablet, and when you visit the web site that belongs to the Game. Velmora publishes the Game and is responsible for the processing of your information described here. Please read this policy carefully. By installing or playing the Game you acknowledge that you have read it. If you do not agree with it, please do not use the Game.

**1. Who collects which data**

Velmora, as publisher of the Game, collects a limited amount of information so that the Game works, so that we can understand how it is played, and so that we can show you advertising that keeps the Game free. We collect:

- Device and technical data: the model and maker of your device, the operating system and its version, the language and time zone set on the device, the version of the Game, the network connection type, and crash and performance reports.
- Identifiers: an advertising identifier of your device (which you can reset or limit in the settings of your device), an installation identifier created by the Game, and identifiers assigned by our analytics and attribution partners.
- Play data: which levels you play, how long a session lasts, the verdicts you give, the rewards you collect, the purchases of in-game items made with in-game gold, and whether you chose to watch a rewarded video.
- Consent choices: the answers you give in our consent screens, stored on your device and shared with our partners in the standard consent formats of the advertising industry (for example the IAB Transparency and Consent Framework).
- Approximate location: the country and, where relevant, the region, derived from the network address of your device when the Game starts. We use it only to decide which privacy rules apply to you; we do not collect your precise location.

We do not ask for your name, your postal address or your phone number, and we do not read your contacts, photos or messages. The Game does not require an account; when it signs you in, it does so anonymously.

**2. How we use the data**

We use the information above to run the Game and to keep your progress; to fix bugs and crashes; to measure how the Game is played so that we can improve its levels, balance and difficulty; to measure where our players come from when we advertise the Game; to show advertising, including rewarded videos that you choose to watch in exchange for in-game rewards; to change settings of the Game remotely (for example the difficulty of a level) without an update; and to comply with the law and protect the rights of Velmora and of our players.

Where the law of your country requires a legal basis, we rely on your consent for advertising and analytics that are not strictly necessary, on our legitimate interest in running, securing and improving the Game, and on our legal obligations where they apply. Where we rely on consent, you may withdraw it at any time in the settings screen of the Game; withdrawing does not affect processing that took place before.

**2a. Data stored on your device**

The Game keeps your progress (your level, your gold, your collections and your angels), your settings (sound, music, vibration and language) and your consent choices on your device. Some of this information is stored in encrypted form. This information stays on your device and is not sent to us, except where it is part of the play data described above. If you delete the Game or clear its data, your progress is lost, because the Game has no account from which it could be restored.

The Game may also schedule local notifications on your device, for example to remind you of a daily task. These notifications are created by the Game on your device; no information is sent to us to show them, and you can switch them off in the settings of your device at any time.

**3. With whom the data is shared and why**

We share information only with service providers that help us run the Game, and only as far as they need it:

- Analytics and crash reporting providers, which tell us how the Game is used and why it crashed.
- Attribution providers, which tell us which of our advertising campaigns brought you to the Game.
- Advertising networks and mediation platforms, which choose and show the advertisements you see, measure their delivery and prevent fraud. When you have not given consent, or where the law limits it, these partners receive only what is needed to show non-personalised advertising.
- Remote configuration and hosting providers, which store the settings of the Game and deliver our web pages.
- A consent-management provider, which records the choices you make in our consent screens and passes them on to our partners.

Each of these partners processes the information under its own privacy policy and under agreements with us. We do not sell your personal information for money. Under some laws, sharing identifiers with advertising partners may be called a "sale" or "sharing"; where that applies, you can opt out in the settings screen of the Game. We may also disclose information when the law requires it, to protect the safety of our players or of others, or as part of a merger, acquisition or sale of assets, in which case the buyer will be bound by this policy.

**4. Advertising and your choices**

The Game is free to play because it shows advertising. Rewarded videos are shown only when you choose to watch one, for example to double a reward or to unlock an angel. Our mediation platform asks several advertising networks for an advertisement and shows the one that is offered at the best price. To do so, the networks may receive your advertising identifier, your approximate location, the model of your device, the language of your device and your consent choices.

When you consent to personalised advertising, the networks may use this information to show advertisements that match your interests and to measure how well they work. When you do not consent, or when you withdraw your consent, they may still show advertisements, but these are chosen from the context of the Game only (contextual or non-personalised advertising) and are used only for frequency capping, fraud prevention and aggregated reporting. You can change your choices at any time in the settings screen of the Game, and you can limit ad tracking in the settings of your device.

We do not use your information to make decisions that have legal or similarly significant effects on you, and we do not profile you for any purpose other than the advertising and analytics described above.

**5. Data we receive from others**

When you install the Game after tapping one of our advertisements, our attribution partner tells us which campaign and which network brought you to the Game. Advertising networks tell us, in aggregated form, how many advertisements were shown in the Game and what they earned. We do not receive from them any information that tells us who you are.

**6. The web site and its cookies**

The web site of the Game uses cookies and similar technologies only to deliver its pages, to remember your choices on the site and to count visits. You can refuse or delete cookies in the settings of your browser; the site will still show its pages. Our site does not track you across other web sites. The Game itself does not use browser cookies; it stores its own settings and your consent choices on your device.

**7. Security**

We take reasonable technical and organisational measures to protect your information against loss, theft, misuse and unauthorised access. Data that the Game keeps on your device is stored in an encrypted form, and data sent to us and to our partners travels over encrypted connections. No method of transmission or storage is completely secure, however, and we cannot guarantee absolute security.

**8. Retention**

We keep personal information only as long as we need it for the purposes described in this policy. Play and analytics data are kept in identifiable form for no longer than 26 months and then deleted or made anonymous. Crash reports are kept for 90 days. Your consent choices are kept on your device until you delete the Game, and in the records of our consent-management provider for as long as the law requires us to prove that consent was given. When you delete the Game, the data it stored on your device is deleted with it.

**9. Children's data**

The Game is not directed at children under the age of 16, and we do not knowingly collect personal information from them. Where the law sets a higher or lower age for consent to data processing in your country, that age applies. If we learn that we have collected personal information of a child without the consent required by law, we will delete it. If you believe that a child has given us personal information, please contact us at the address below.

**10. International transfers**

Velmora and some of our partners process information in countries other than the one in which you live, including countries whose data protection laws may differ from yours. Where we transfer personal information out of the European Economic Area, the United Kingdom or Switzerland, we rely on adequacy decisions or on the standard contractual clauses approved by the European Commission, together with additional safeguards where needed.

**11. Your rights**

Depending on where you live, you may have the right to ask us for access to the personal information we hold about you, to have it corrected or deleted, to restrict or object to its processing, to receive it in a portable format, to withdraw your consent at any time, and not to be discriminated against for exercising these rights. Residents of California may also ask which categories of personal information we collected and shared in the past twelve months, and may opt out of the sale or sharing of their personal information.

You can change your consent choices in the settings screen of the Game at any time. You can also reset your advertising identifier or limit ad tracking in the settings of your device. For any other request, contact us at the address below; we may need to ask you for information that lets us find your data, such as the installation identifier shown in the Game's settings. We will answer within the time the law allows. You also have the right to lodge a complaint with the data protection authority of your country.

Notice to California residents: in the preceding twelve months we collected the categories of personal information described in section 1 (identifiers, internet and other electronic network activity, approximate geolocation and inferences drawn from play), from your device and from our partners, for the purposes described in section 2, and disclosed them to the categories of partners listed in section 3. We do not use or disclose sensitive personal information. You may designate an authorised agent to make a request on your behalf; we may ask the agent for proof of the authorisation. Residents of other states of the United States with comparable privacy laws have the same rights, and may appeal a refusal of their request by replying to our answer.

**12. Changes to this Privacy Policy**

We may update this policy from time to time, for example when we add features to the Game or when the law changes. We will post the new version on our web site and, where the changes are significant, tell you in the Game. The date of the latest change is shown below. Your continued use of the Game after a change means that you accept the updated policy; if you do not, please stop using the Game and delete it from your device.

Some browsers and devices send a "Do Not Track" signal. Because there is no common standard for it, the web site of the Game does not respond to such signals; the choices in the Game's consent screens and the settings of your device are the ways to limit tracking.

**13. Contact**

If you have any questions about this Privacy Policy or about how we handle your information, please contact Velmora at {contact}.

This policy was last updated on 1 December 2026.
)md";

// The raw string ends only at the closing parenthesis followed by md and a quote, so quotes and
// parentheses inside the text, as in (the "app"), need no escapes. Line breaks are part of the
// text: a blank line separates two Markdown paragraphs, and each paragraph is kept on one source
// line so that no break enters it. The heading follows the opening delimiter directly, because a
// break there would put an empty line before it. The break before the closing delimiter stays as
// the document's last character. The effective date is plain text too, so it changes only when
// this literal is edited.
constexpr const char* kTermsAndConditions = R"md(# Terms and Conditions

By downloading or using Soul Judge (the "app"), these terms automatically apply to you, so please read them carefully before using the app. The app is owned by Velmora, and all trade marks, copyright, database rights and other intellectual property rights related to it belong to Velmora.

You may not copy or modify the app, any part of it, or our trade marks in any way. You may not try to extract the source code of the app, translate it into other languages or make derivative versions of it. You may not use the app for any unlawful purpose.

Velmora is committed to making the app as useful and enjoyable as possible. For that reason we reserve the right to change the app, or to charge for its services, at any time and for any reason. We will never charge you for the app or its services without making it very clear to you what you are paying for.

The app stores and processes personal data that you have provided to us in order to provide our service, as our Privacy Policy describes. It is your responsibility to keep your phone and access to the app secure. We recommend that you do not jailbreak or root your phone, which is the process of removing software restrictions and limitations imposed by the official operating system of your device. Doing so could make your phone vulnerable to malware and viruses and compromise your phone's security features, and it could mean that the app will not work properly or at all.

The app uses third-party services that declare their own terms and conditions: analytics, attribution, crash reporting, remote configuration, consent management and advertising services. Their terms apply to your use of those services.

Some functions of the app require an active internet connection, for example showing a rewarded video. The connection can be Wi-Fi or provided by your mobile network provider, but Velmora cannot take responsibility for the app not working at full functionality if you do not have access to Wi-Fi or have no data allowance left. If you use the app outside an area with Wi-Fi, the terms of the agreement with your mobile network provider still apply; you may be charged by your provider for data used while accessing the app, and you accept responsibility for such charges, including roaming charges.

In-game gold, angels and other virtual items have no value outside the app, cannot be exchanged for money and may be changed or removed when the app is updated. Rewards promised for watching a video are granted only when the video has been watched to its end.

Velmora cannot always take responsibility for the way you use the app. While we strive to keep it updated and correct, we rely on third parties to provide information to us so that we can make it available to you. Velmora accepts no liability for any loss, direct or indirect, you experience as a result of relying wholly on this functionality of the app.

At some point we may wish to update the app. The app is currently available on Android, and the requirements of the system (and of any additional systems we decide to extend its availability to) may change, so you will need to download the updates if you want to keep using the app. Velmora does not promise that it will always update the app so that it is relevant to you or works with the version of Android installed on your device. You promise always to accept updates to the application when offered to you. We may also wish to stop providing the app, and may terminate its use at any time without notice. Unless we tell you otherwise, upon any termination the rights and licences granted to you in these terms will end, and you must stop using the app and, if needed, delete it from your device.

Please play fair. You may not use cheats, automation software, modified versions of the app or any other means to gain an advantage or to obtain in-game items or rewards in ways the app does not offer, and you may not interfere with the advertising shown in the app. If you do, we may reset your progress or stop you from using the app.

These terms are governed by the law of the country in which Velmora has its registered office, without prejudice to any mandatory consumer protection rules of the country in which you live.

**Changes to these Terms and Conditions**

We may update our Terms and Conditions from time to time, so you are advised to review this page periodically for any changes. We will notify you of any changes by posting the new Terms and Conditions on this page. These terms and conditions are effective as of 1 December 2026.

**Contact Us**

If you have any questions or suggestions about our Terms and Conditions, do not hesitate to contact us at {contact}.
)md";

// Fills the marker in one pass from left to right and replaces each occurrence, so a template may
// name the contact more than once. The contact goes in literally: it is not trimmed, checked or
// escaped, and characters with a meaning in Markdown keep that meaning when the text is rendered.
// An empty contact removes the marker and leaves the sentence around it, which then ends in "at ."
// in both documents. A template without the marker comes back unchanged, with no error to tell the
// caller that the address was not placed.
std::string WithContact(const char* document, const std::string& contact) {
  // The template is a string literal and must not be written to, so the edits are made on this
  // copy, which also becomes the return value. The constructor reads up to the terminating zero,
  // so the pointer must not be null, and a zero character inside a template would cut the document
  // off there. Because the copy is local, contact cannot refer to a part of it, and changing the
  // text below never changes the string being inserted.
  std::string text = document;
  // This spelling must match the templates character by character, braces and lower case included.
  // A marker written as "{Contact}" or "{ contact }" would not be found and would reach the player
  // as it stands. Holding it as a std::string lets the search and the replacement take the same
  // length from size(), here nine characters, so a renamed marker needs a change in this line and
  // in the templates but in no number.
  const std::string token = "{contact}";
  // The next search starts just behind the inserted contact, which keeps the loop finite: if it
  // started at the same place, a contact that itself contained the marker would be found again and
  // again while the text grew. The step is the contact's length, not the marker's, because the
  // text has already changed. With "help" as contact, "{contact}{contact}" becomes "help{contact}"
  // and the search goes on from 4, where the second marker begins; a step of nine would jump past
  // its start and leave it in. An empty contact gives a step of zero, yet the loop advances since
  // the marker is gone.
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + contact.size())) {
    // The position comes from find, so it lies inside the text and replace cannot throw for a bad
    // index. The old and new lengths may differ: "help" makes the text five characters shorter,
    // and a contact longer than nine makes it grow and may move its buffer. That is why the loop
    // carries an index and no iterator or pointer, which such a change would invalidate. The
    // characters before the position stay where they are, so the index still marks the start of
    // the inserted contact when the step is computed.
    text.replace(at, token.size(), contact);
  }
  // A returned local is moved or built in place, so the full document is not copied a second time.
  // The caller owns the string, and it depends neither on the template nor on the contact argument
  // afterwards.
  return text;
}

}  // namespace

// The marker stands in section 13, but sections 9 and 11 also send the reader to "the address
// below". An empty contact therefore leaves those two references pointing at nothing, besides the
// gap in section 13 itself. The notice to California residents cites sections 1, 2 and 3 by
// number, and these numbers are ordinary text: moving or renumbering a section means correcting
// the citations by hand.
std::string LegalDocuments::PrivacyPolicy(const std::string& contactEmail) {
  // The full stop after the marker belongs to the template, so the contact should come without
  // punctuation of its own: "help" gives "at help." and "help." would give two stops. Each call
  // copies and scans the whole policy, so a caller that needs the text repeatedly, for example on
  // each redraw, does better to keep the result.
  return WithContact(kPrivacyPolicy, contactEmail);
}

// The marker stands in the closing sentence, so the contact shows up only at the very end. These
// terms refer to the privacy policy by name for the handling of personal data, and the two texts
// are meant to be read together. Nothing here ties their contacts to each other: a caller that
// wants the same address in both must pass the same value to both functions.
std::string LegalDocuments::TermsAndConditions(const std::string& contactEmail) {
  // The templates and the helper have internal linkage, so code elsewhere reaches the texts only
  // through this class. A further document needs its own constant with the same marker and a
  // forwarding function like this one. The argument order cannot be mixed up unnoticed, because a
  // std::string does not convert to the const char* that the helper takes first.
  return WithContact(kTermsAndConditions, contactEmail);
}

}  // namespace CustomUtility
